// A scratch host folder for the disk tests, removed with everything in it.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_names.h"

namespace tarn::files::testing {

// Gives a disk test a real temporary folder, FCBs to name files with, and a disk layer whose calls
// can be made to fail. The folder lives exactly as long as its object, so that object has to
// outlive whatever still works in the folder. FaultyDisk stands in front of another DiskSystem: a
// call that has a Fault asks it first and reaches the wrapped disk when it does not fire.
// Successful opens and creates record a handle which Close and Abandon take out again, so
// OpenFiles shows what a test left open.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp writes the final name over the X characters, so the template must be a writable
    // array.
    char pattern[] = "/tmp/tarn-disk-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    // A test may have taken write permission from the folder; without it the entries below could
    // not be unlinked.
    chmod(path_.c_str(), 0755);
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
          const std::string p = path_ + "/" + name;
          // unlink refuses a directory, so an entry that fails there is tried as an empty folder.
          if (unlink(p.c_str()) != 0) rmdir(p.c_str());
        }
      }
      closedir(dir);
    }
    rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const {
    struct stat st;
    return stat(File(name).c_str(), &st) == 0;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    // The names come in readdir order, which is unspecified: sort them before comparing with a
    // list.
    return names;
  }

 private:
  std::string path_;
};

// An FCB naming drive `drive` (0 = current) and the 11-byte short name.
inline std::array<std::uint8_t, platform::fcb::kBytes> MakeFcb(std::uint8_t drive,
                                                               const char (&name)[12]) {
  std::array<std::uint8_t, platform::fcb::kBytes> f{};
  f[platform::fcb::kDrive] = drive;
  for (int i = 0; i < 11; ++i) f[platform::fcb::kName + i] = static_cast<std::uint8_t>(name[i]);
  return f;
}

// A disk that passes every call to a real one, except the calls a test
// makes fail: each Fault lets `after` calls through, then gives `code`
// instead of doing the work.  It keeps the handles of the files it opened,
// to tell whether every one was let go.
class FaultyDisk : public platform::DiskSystem {
 public:
  struct Fault {
    int after = -1;  // -1: never fails
    std::uint8_t code = platform::dos::kFailed;
    // Fires once and then disarms itself. With after = 2 two calls pass while it counts down to 0,
    // the third fires and leaves -1; the first test keeps -1 from counting down further.
    bool Fires() { return after >= 0 && after-- == 0; }
  };

  explicit FaultyDisk(std::unique_ptr<platform::DiskSystem> disk) : disk_(std::move(disk)) {}

  // Create and CreateReplacement share the one `create` fault and its countdown.
  Fault open, create, close, sequentialRead, sequentialWrite, randomRead, randomWrite;
  int closeCalls = 0;
  // Files opened and not yet closed or abandoned.
  std::size_t OpenFiles() const { return handles_.size(); }

  char CurrentDrive() const override { return disk_->CurrentDrive(); }
  std::uint8_t Open(platform::Fcb f) override {
    if (open.Fires()) return open.code;
    return Opened(f, disk_->Open(f));
  }
  std::uint8_t Create(platform::Fcb f) override {
    if (create.Fires()) return create.code;
    return Opened(f, disk_->Create(f));
  }
  std::uint8_t CreateReplacement(platform::Fcb f) override {
    if (create.Fires()) return create.code;
    return Opened(f, disk_->CreateReplacement(f));
  }
  std::uint8_t Close(platform::Fcb f) override {
    ++closeCalls;
    // The handle is looked up before the wrapped disk gets the FCB, so the count does not depend
    // on what that call leaves in the reserved bytes.
    Released(f);
    if (close.Fires()) {
      // The simulated failure still lets the real file go, so the wrapped disk is not left holding
      // it after the test's caller has given up.
      disk_->Abandon(f);
      return close.code;
    }
    return disk_->Close(f);
  }
  void Abandon(platform::Fcb f) override {
    Released(f);
    disk_->Abandon(f);
  }
  std::uint8_t Delete(platform::Fcb f) override { return disk_->Delete(f); }
  std::uint8_t SearchFirst(platform::Fcb f, platform::DirectoryEntry& e) override {
    return disk_->SearchFirst(f, e);
  }
  std::uint8_t SearchNext(platform::DirectoryEntry& e) override { return disk_->SearchNext(e); }
  std::uint8_t SequentialRead(platform::Fcb f, platform::RecordBuffer b) override {
    return sequentialRead.Fires() ? sequentialRead.code : disk_->SequentialRead(f, b);
  }
  std::uint8_t SequentialWrite(platform::Fcb f, platform::RecordBuffer b) override {
    return sequentialWrite.Fires() ? sequentialWrite.code : disk_->SequentialWrite(f, b);
  }
  std::uint8_t RandomRead(platform::Fcb f, platform::RecordBuffer b) override {
    return randomRead.Fires() ? randomRead.code : disk_->RandomRead(f, b);
  }
  std::uint8_t RandomWrite(platform::Fcb f, platform::RecordBuffer b) override {
    return randomWrite.Fires() ? randomWrite.code : disk_->RandomWrite(f, b);
  }
  std::uint8_t FileSize(platform::Fcb f) override { return disk_->FileSize(f); }
  bool IsReadOnly(platform::Fcb f) override { return disk_->IsReadOnly(f); }

 private:
  using Handle = std::array<std::uint8_t, 8>;
  static Handle HandleOf(platform::Fcb f) {
    Handle h;
    // The reserved bytes of the FCB tell one open file from another here; they are read after a
    // successful open.
    std::copy_n(f.begin() + platform::fcb::kReserved, h.size(), h.begin());
    return h;
  }
  std::uint8_t Opened(platform::Fcb f, std::uint8_t result) {
    if (result == platform::dos::kOk) handles_.push_back(HandleOf(f));
    return result;
  }
  void Released(platform::Fcb f) {
    const auto it = std::find(handles_.begin(), handles_.end(), HandleOf(f));
    // An unknown handle is ignored, so abandoning a file whose close has failed does not upset the
    // count.
    if (it != handles_.end()) handles_.erase(it);
  }

  std::unique_ptr<platform::DiskSystem> disk_;
  std::vector<Handle> handles_;
};

}  // namespace tarn::files::testing
