// The host disk: FCB services over POSIX folders.  Every record transfer is
// one pread or pwrite, so what the interpreter has written is in the host
// file as soon as the call returns.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/dos_fcb.h"
#include "platform/host_folder.h"
#include "platform/replacement_files.h"

namespace tarn::platform {

namespace {

// Folds a-z to upper case, so a name matches whichever case the program put in the FCB. Other
// bytes, 80h and up included, pass unchanged.
ShortName NameOf(Fcb f) {
  ShortName name;
  for (int i = 0; i < kShortNameBytes; ++i) {
    const std::uint8_t c = f[fcb::kName + i];
    name[i] = c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
  }
  return name;
}

// The host path of the file a short name finds in `folder`, if it is seen
// there (see EntryPath: a link that leads out is not).
std::optional<std::string> SeenPath(const std::string& folder, const ShortName& name) {
  const std::optional<std::string> host = FindHostName(folder, name);
  if (!host) return std::nullopt;
  return EntryPath(folder, *host);
}

// Where a file of this short name is created: the file that is seen under
// the name, else the upper-case host name in the folder.
std::optional<std::string> CreatablePath(const std::string& folder, const ShortName& name) {
  if (const std::optional<std::string> host = FindHostName(folder, name)) {
    return EntryPath(folder, *host);
  }
  std::string path = folder + "/" + ShortNameToHost(name);
  // Something under that name that is not seen (a link that leads out of
  // the folder or nowhere, a folder): it is left alone.
  struct stat st;
  // lstat looks at the entry itself, so a link that leads nowhere counts as present; stat would
  // fail on it and the name would seem free.
  if (lstat(path.c_str(), &st) == 0) return std::nullopt;
  return path;
}

// Whether the name can be opened or created (no wildcard).
bool Nameable(const ShortName& name) {
  return IsValidShortName(name) && !IsPattern(name);
}

// One slot of the open file table. An fd of -1 marks the slot free, and an empty tempPath marks an
// ordinary file, which Release closes without renaming or removing anything.
struct OpenFile {
  int fd = -1;
  std::uint32_t generation = 0;
  bool readOnly = false;
  std::string tempPath;   // a replacement: the file being written
  std::string finalPath;  // a replacement: where Close puts it
};

constexpr std::size_t kMaxOpenFiles = 64;
// The last record number that a 16-bit block and a record within it can express. SequentialWrite
// refuses it, since stepping past it would wrap the block to 0 and the next write would land at
// the start of the file.
constexpr std::uint32_t kMaxSequentialRecord = 0x10000u * kRecordBytes - 1;

// Serves FCB calls from host folders, one per drive letter. The open calls find a host path and
// pass the descriptor to Attach, which takes a slot and writes its number and generation into the
// FCB's reserved bytes. Later calls find the slot again through Lookup, so the FCB in the
// program's memory is the only handle. Transfer moves the records, and Release ends each slot's
// use, putting a finished replacement in place or removing an unfinished one.
class HostDisk final : public DiskSystem {
 public:
  // The table gets its full size here and never grows, so the pointers that Lookup and Attach take
  // into it stay valid.
  HostDisk(char currentDrive, std::array<std::string, 26> folders)
      : currentDrive_(currentDrive), folders_(std::move(folders)), files_(kMaxOpenFiles) {}
  ~HostDisk() override {
    // Replacements still open count as unfinished: their temporary files are removed and the files
    // they were to replace stay as they were.
    for (OpenFile& file : files_) Release(file, false);
  }

  char CurrentDrive() const override { return currentDrive_; }

  std::uint8_t Open(Fcb f) override {
    const std::string* folder = Folder(f[fcb::kDrive]);
    const ShortName name = NameOf(f);
    if (folder == nullptr || !Nameable(name)) return dos::kFailed;
    const std::optional<std::string> path = SeenPath(*folder, name);
    if (!path) return dos::kFailed;
    // A file that may not be written is DOS's read-only file: it opens for
    // reading only, and every write to it is refused.
    bool readOnly = WriteDenied(*path);
    int fd = readOnly ? -1 : open(path->c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    // Only a refusal of write access leads to the second, read-only try. After another error, such
    // as a file that has vanished, fd stays -1 and Attach answers kFailed.
    if (fd < 0 && (readOnly || errno == EACCES || errno == EROFS || errno == EPERM)) {
      fd = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
      readOnly = true;
    }
    return Attach(f, fd, readOnly, {}, {});
  }

  // Empties an existing file at once, so its old contents are lost even if the program never
  // writes; CreateReplacement keeps them until Close.
  std::uint8_t Create(Fcb f) override {
    const std::string* folder = Folder(f[fcb::kDrive]);
    const ShortName name = NameOf(f);
    if (folder == nullptr || !Nameable(name)) return dos::kFailed;
    const std::optional<std::string> path = CreatablePath(*folder, name);
    if (!path || WriteDenied(*folder) || WriteDenied(*path)) return dos::kFailed;
    // O_NOFOLLOW: a link in the way (one that leads out of the folder or
    // nowhere) is not followed; the create fails.
    const int fd =
        open(path->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
    return Attach(f, fd, false, {}, {});
  }

  // Opens a temporary file that takes the final name only when Close succeeds. Until then the old
  // file stays whole under its name, and Abandon drops the new one.
  std::uint8_t CreateReplacement(Fcb f) override {
    const std::string* folder = Folder(f[fcb::kDrive]);
    const ShortName name = NameOf(f);
    if (folder == nullptr || !Nameable(name)) return dos::kFailed;
    std::optional<std::string> finalPath = CreatablePath(*folder, name);
    if (!finalPath || WriteDenied(*folder) || WriteDenied(*finalPath)) return dos::kAccessDenied;
    RemoveLeftoverReplacements(*folder);
    // The process id and the running count make the name differ between processes and between
    // calls of this one; O_EXCL below makes the open fail rather than reuse a file that is already
    // there.
    std::string tempPath = ReplacementPath(*folder, getpid(), ++replacementCount_);
    const int fd = open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return TransferFailure(errno, true);
    struct stat old;
    // The rename in Release puts a new file under the old name, so the old permission bits are
    // copied over now. With no old file, the mode comes from 0666 and the umask.
    if (stat(finalPath->c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
    return Attach(f, fd, false, std::move(tempPath), std::move(*finalPath));
  }

  std::uint8_t Close(Fcb f) override {
    OpenFile* file = Lookup(f);
    if (file == nullptr) return dos::kFailed;
    // The handle goes first, so the FCB no longer counts as open even when Release fails. The slot
    // pointer does not depend on the FCB and is still good.
    ClearHandle(f);
    return Release(*file, true) ? dos::kOk : dos::kFailed;
  }

  // For an ordinary file this is just a close, and what was written stays; only a replacement is
  // thrown away.
  void Abandon(Fcb f) override {
    OpenFile* file = Lookup(f);
    if (file == nullptr) return;
    ClearHandle(f);
    Release(*file, false);
  }

  // Goes on after a refusal, and a refusal outweighs the successes: with three matches of which
  // one is read-only, two are deleted and the result is kAccessDenied. No match at all gives
  // kFailed.
  std::uint8_t Delete(Fcb f) override {
    const std::string* folder = Folder(f[fcb::kDrive]);
    if (folder == nullptr) return dos::kFailed;
    const ShortName pattern = NameOf(f);
    bool deleted = false;
    std::uint8_t refused = dos::kOk;
    const bool folderDenied = WriteDenied(*folder);
    for (const HostEntry& e : ListShortNames(*folder)) {
      if (!MatchesPattern(pattern, e.name)) continue;
      // The path only decides whether the entry is seen and may be written. The unlink below names
      // the folder entry itself, so a link is removed and its target stays.
      const std::optional<std::string> path = EntryPath(*folder, e.hostName);
      if (!path) continue;
      // A read-only file, or one in a folder that may not be written, stays.
      if (folderDenied || WriteDenied(*path)) {
        refused = dos::kAccessDenied;
      } else if (unlink((*folder + "/" + e.hostName).c_str()) == 0) {
        deleted = true;
      } else {
        refused = TransferFailure(errno, true);
      }
    }
    if (refused != dos::kOk) return refused;
    return deleted ? dos::kOk : dos::kFailed;
  }

  std::uint8_t SearchFirst(Fcb f, DirectoryEntry& found) override {
    // Cleared before the drive is checked, so after a failed search SearchNext finds nothing
    // instead of going on with an earlier one. The disk holds one search at a time.
    found_.clear();
    nextFound_ = 0;
    const std::string* folder = Folder(f[fcb::kDrive]);
    if (folder == nullptr) return dos::kFailed;
    searchDrive_ = DriveNumber(f[fcb::kDrive]);
    const ShortName pattern = NameOf(f);
    for (const HostEntry& e : ListShortNames(*folder)) {
      // The names are collected up front, so files deleted or created between SearchNext calls do
      // not disturb the walk.
      if (MatchesPattern(pattern, e.name)) found_.push_back(e.name);
    }
    return SearchNext(found);
  }

  std::uint8_t SearchNext(DirectoryEntry& found) override {
    if (nextFound_ >= found_.size()) return dos::kFailed;
    found.drive = searchDrive_;
    found.name = found_[nextFound_++];
    return dos::kOk;
  }

  std::uint8_t SequentialRead(Fcb f, RecordBuffer buffer) override {
    const std::uint32_t record = SequentialRecord(f);
    const std::uint8_t result = Transfer(f, record, buffer, false);
    // A partial record counts as read, so the next call starts past the end and gets kNoData. On
    // kNoData or an error the position stays, and the same record can be tried again.
    if (result == dos::kOk || result == dos::kPartialRecord) SetSequentialRecord(f, record + 1);
    return result;
  }

  std::uint8_t SequentialWrite(Fcb f, RecordBuffer buffer) override {
    const std::uint32_t record = SequentialRecord(f);
    if (record >= kMaxSequentialRecord) return dos::kDiskFull;
    const std::uint8_t result = Transfer(f, record, buffer, true);
    if (result == dos::kOk) SetSequentialRecord(f, record + 1);
    return result;
  }

  std::uint8_t RandomRead(Fcb f, RecordBuffer buffer) override {
    const std::uint32_t record = RandomRecord(f);
    // The sequential position is set to this record, not the one after it, so a sequential read
    // that follows gets the same record again. The random record field is left unchanged.
    SetSequentialRecord(f, record);
    return Transfer(f, record, buffer, false);
  }

  // A record beyond the end extends the file, and the host reads the gap before it as zeros.
  std::uint8_t RandomWrite(Fcb f, RecordBuffer buffer) override {
    const std::uint32_t record = RandomRecord(f);
    SetSequentialRecord(f, record);
    return Transfer(f, record, buffer, true);
  }

  bool IsReadOnly(Fcb f) override {
    const OpenFile* file = Lookup(f);
    return file != nullptr && file->readOnly;
  }

  std::uint8_t FileSize(Fcb f) override {
    struct stat st;
    // An open file is measured through its descriptor, so a replacement reports what has been
    // written so far and not the size of the old file.
    if (OpenFile* file = Lookup(f)) {
      if (fstat(file->fd, &st) != 0) return dos::kFailed;
    } else {
      const std::string* folder = Folder(f[fcb::kDrive]);
      const ShortName name = NameOf(f);
      if (folder == nullptr || !Nameable(name)) return dos::kFailed;
      const std::optional<std::string> path = SeenPath(*folder, name);
      if (!path || stat(path->c_str(), &st) != 0) return dos::kFailed;
    }
    // Rounds up: an empty file has 0 records, and one byte past a whole number of records counts
    // as one more. The result is also the number of the first record after the end.
    const std::uint64_t records =
        (static_cast<std::uint64_t>(st.st_size) + kRecordBytes - 1) / kRecordBytes;
    SetRandomRecordField(f, records > 0xFFFFFF ? 0xFFFFFF : static_cast<std::uint32_t>(records));
    return dos::kOk;
  }

 private:
  // Drive 0 in an FCB means the current drive; with C current it becomes 3.
  std::uint8_t DriveNumber(std::uint8_t drive) const {
    return drive == 0 ? static_cast<std::uint8_t>(currentDrive_ - 'A' + 1) : drive;
  }

  const std::string* Folder(std::uint8_t drive) const {
    const int n = DriveNumber(drive);
    // The drive byte comes from the program's memory and can hold any value, so the range is
    // checked before it indexes the array.
    if (n < 1 || n > 26 || folders_[n - 1].empty()) return nullptr;
    return &folders_[n - 1];
  }

  static std::uint32_t SequentialRecord(Fcb f) {
    return static_cast<std::uint32_t>(Word(f, fcb::kCurrentBlock)) * kRecordBytes +
           (f[fcb::kCurrentRecord] & 0x7F);
  }
  // The inverse of SequentialRecord: record 2 * kRecordBytes + 5 is stored as block 2, record 5.
  static void SetSequentialRecord(Fcb f, std::uint32_t record) {
    SetWord(f, fcb::kCurrentBlock, (record / kRecordBytes) & 0xFFFF);
    f[fcb::kCurrentRecord] = static_cast<std::uint8_t>(record % kRecordBytes);
  }

  // Slot numbers in the FCB start at 1, so zeroed reserved bytes never name an open file. The
  // generation catches stale copies of an FCB: if slot 1 was opened as generation 5, closed and
  // reused as 6, a copy that still holds 5 gets nullptr instead of the other file.
  OpenFile* Lookup(Fcb f) {
    const std::uint16_t slot = Word(f, fcb::kReserved);
    const std::uint32_t generation =
        Word(f, fcb::kReserved + 2) | static_cast<std::uint32_t>(Word(f, fcb::kReserved + 4)) << 16;
    if (slot == 0 || slot > files_.size()) return nullptr;
    OpenFile& file = files_[slot - 1];
    if (file.fd < 0 || file.generation != generation) return nullptr;
    return &file;
  }

  // The eight bytes are the slot word, the four-byte generation and a spare word, as Attach lays
  // them out.
  static void ClearHandle(Fcb f) { std::memset(f.data() + fcb::kReserved, 0, 8); }

  // Takes a newly opened descriptor into a slot and fills the FCB as DOS's
  // open does.  Any failure closes it again (removing a replacement's file).
  std::uint8_t Attach(Fcb f, int fd, bool readOnly, std::string tempPath, std::string finalPath) {
    if (fd < 0) return dos::kFailed;
    struct stat st;
    OpenFile* slot = nullptr;
    for (OpenFile& file : files_) {
      if (file.fd < 0) {
        slot = &file;
        break;
      }
    }
    // Only regular files are taken: a folder can be opened for reading and would otherwise get
    // this far. A full table fails here as well.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || slot == nullptr) {
      close(fd);
      if (!tempPath.empty()) unlink(tempPath.c_str());
      return dos::kFailed;
    }
    *slot = OpenFile{fd, ++generation_, readOnly, std::move(tempPath), std::move(finalPath)};
    // The default drive is replaced by its real number, so the FCB names its drive outright.
    f[fcb::kDrive] = DriveNumber(f[fcb::kDrive]);
    // Only the block is reset; the current record byte stays as the program left it.
    SetWord(f, fcb::kCurrentBlock, 0);
    SetWord(f, fcb::kRecordSize, kRecordBytes);
    SetLong(f, fcb::kFileSize, static_cast<std::uint32_t>(st.st_size));
    SetDateTime(f, st);
    SetWord(f, fcb::kReserved, static_cast<std::uint32_t>(slot - files_.data() + 1));
    SetLong(f, fcb::kReserved + 2, slot->generation);
    SetWord(f, fcb::kReserved + 6, 0);
    return dos::kOk;
  }

  // Closes the slot; a replacement is put in place when `complete` and every
  // step succeeds, else removed.  Returns whether all went well.
  static bool Release(OpenFile& file, bool complete) {
    // A free slot is fine here, which lets the destructor pass every slot without a check.
    if (file.fd < 0) return true;
    bool ok = true;
    // The data must reach the disk before the rename, or a crash could leave the final name on a
    // file whose contents were never stored.
    if (!file.tempPath.empty() && complete && fsync(file.fd) != 0) ok = false;
    // The close runs even after a failed fsync, so the descriptor is given back; either failure
    // keeps the rename from happening.
    if (close(file.fd) != 0) ok = false;
    if (!file.tempPath.empty()) {
      if (complete && ok && rename(file.tempPath.c_str(), file.finalPath.c_str()) != 0) ok = false;
      if (!complete || !ok) unlink(file.tempPath.c_str());
    }
    // Frees the slot whatever happened above, since fd goes back to -1.
    file = OpenFile{};
    return ok && complete;
  }

  // Moves one record at its own file offset, without using the descriptor's position, so calls in
  // any order do not affect each other.
  std::uint8_t Transfer(Fcb f, std::uint32_t record, RecordBuffer buffer, bool writing) {
    OpenFile* file = Lookup(f);
    if (file == nullptr) return writing ? dos::kWriteFault : dos::kReadFault;
    if (writing && file->readOnly) return dos::kAccessDenied;
    const off_t offset = static_cast<off_t>(record) * kRecordBytes;
    std::size_t done = 0;
    // The host may move fewer bytes than asked, so the loop goes on from `done` until the record
    // is full or a read meets the end.
    while (done < kRecordBytes) {
      const ssize_t n = writing ? pwrite(file->fd, buffer.data() + done, kRecordBytes - done,
                                         offset + static_cast<off_t>(done))
                                : pread(file->fd, buffer.data() + done, kRecordBytes - done,
                                        offset + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return TransferFailure(errno, writing);
      if (n == 0) break;  // reading at the end of the file
      done += static_cast<std::size_t>(n);
    }
    struct stat st;
    // Refreshed after reads too, so the FCB shows the file's size even when something else has
    // changed it.
    if (fstat(file->fd, &st) == 0)
      SetLong(f, fcb::kFileSize, static_cast<std::uint32_t>(st.st_size));
    if (writing) return dos::kOk;
    // The buffer is untouched in this case.
    if (done == 0) return dos::kNoData;
    if (done < kRecordBytes) {
      // Clears what the buffer held before: after a read of 40 bytes, everything from byte 40 on
      // becomes zero.
      std::memset(buffer.data() + done, 0, kRecordBytes - done);
      return dos::kPartialRecord;
    }
    return dos::kOk;
  }

  char currentDrive_;
  std::array<std::string, 26> folders_;  // empty: the drive is not there
  std::vector<OpenFile> files_;
  // Counts opens across all slots and is raised before use, so the first open file has generation
  // 1.
  std::uint32_t generation_ = 0;
  std::uint32_t replacementCount_ = 0;
  std::vector<ShortName> found_;
  std::size_t nextFound_ = 0;
  std::uint8_t searchDrive_ = 0;
};

// Resolved once when the disk is set up, so a later change of the host's working folder does not
// move the drives. An empty path means the working folder itself, and "." stands in when that
// cannot be found.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  const std::string base = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
  return path.empty() ? base : base + "/" + path;
}

}  // namespace

std::unique_ptr<DiskSystem> OpenHostDisk(char currentDrive,
                                         const std::vector<platform::DriveMount>& mounts) {
  if (currentDrive >= 'a' && currentDrive <= 'z')
    currentDrive = static_cast<char>(currentDrive - 32);
  if (currentDrive < 'A' || currentDrive > 'Z') currentDrive = 'C';
  std::array<std::string, 26> folders;
  // The current drive starts as the working folder; a mount for the same letter then overrides it,
  // and of two mounts for one letter the later wins.
  folders[currentDrive - 'A'] = Absolute("");
  for (const platform::DriveMount& m : mounts) {
    char letter = m.letter;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter < 'A' || letter > 'Z') continue;
    folders[letter - 'A'] = Absolute(m.folder);
  }
  return std::make_unique<HostDisk>(currentDrive, std::move(folders));
}

}  // namespace tarn::platform
