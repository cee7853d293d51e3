// The DOS file services on file control blocks, as the interpreter uses
// them, and their host implementation over POSIX folders.
//
// The FCB (the first 36 bytes of a DOS file control block) lives in the data
// image, inside a FileChannel record; the disk reads and writes its fields
// as DOS does:
//
//   offset  size  field
//   0       1     drive: 0 the current drive, 1 = A, 2 = B, ...; open and
//                 create replace 0 by the number of the current drive
//   1       8     name, blank-padded, upper case
//   9       3     extension, blank-padded
//   12      2     current block (a block is 128 records)
//   14      2     record size: open and create set 128; it is always 128
//   16      4     file size in bytes
//   20      2     date of the last change (DOS packed form)
//   22      2     time of the last change
//   24      8     reserved: the disk's handle of the open file (slot and
//                 generation, so a stale copy of an FCB is refused)
//   32      1     current record within the current block
//   33      3     random record (the low three bytes of DOS's four-byte
//                 field; the fourth byte belongs to the caller)
//
// Results are DOS's: 0 for success, FFh when a file cannot be found, opened,
// created, closed or deleted; a replacement or a delete refused by a
// read-only file or folder gives 5 (access denied).  Record transfers give 0, 1 (read: no data at
// that position; write: disk full), 3 (read: a partial record, completed
// with zero bytes), or for other host failures the codes of kHostFailures
// in dos_fcb.cc (5 access denied, 29 write fault, 30 read fault).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/dos_names.h"

namespace tarn::platform {

// A drive letter mapped to a host folder (the --mount option).
struct DriveMount {
  char letter = 'A';
  std::string folder;
};

namespace fcb {
inline constexpr int kDrive = 0;
inline constexpr int kName = 1;
inline constexpr int kExtension = 9;
inline constexpr int kCurrentBlock = 12;
inline constexpr int kRecordSize = 14;
inline constexpr int kFileSize = 16;
inline constexpr int kDate = 20;
inline constexpr int kTime = 22;
inline constexpr int kReserved = 24;
inline constexpr int kCurrentRecord = 32;
inline constexpr int kRandomRecord = 33;
inline constexpr int kBytes = 36;
}  // namespace fcb

inline constexpr int kRecordBytes = 128;

namespace dos {
inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kFailed = 0xFF;
inline constexpr std::uint8_t kNoData = 1;    // read: nothing at that position
inline constexpr std::uint8_t kDiskFull = 1;  // write
inline constexpr std::uint8_t kPartialRecord = 3;
inline constexpr std::uint8_t kAccessDenied = 5;
inline constexpr std::uint8_t kWriteFault = 29;
inline constexpr std::uint8_t kReadFault = 30;
}  // namespace dos

using Fcb = std::span<std::uint8_t, fcb::kBytes>;
using RecordBuffer = std::span<std::uint8_t, kRecordBytes>;

// A directory entry found by a search: its drive (1 = A) and short name.
struct DirectoryEntry {
  std::uint8_t drive = 0;
  ShortName name{};
};

class DiskSystem {
 public:
  virtual ~DiskSystem() = default;

  // The letter of the current drive.
  virtual char CurrentDrive() const = 0;
  // 0Fh: opens the existing file the FCB names.
  virtual std::uint8_t Open(Fcb f) = 0;
  // 16h: creates the file (emptying an existing one) and opens it.
  virtual std::uint8_t Create(Fcb f) = 0;
  // Creates the file as a replacement: it is written under a temporary
  // name and takes the place of any file of its name only when Close
  // succeeds, so a write that fails leaves the old file as it was.
  virtual std::uint8_t CreateReplacement(Fcb f) = 0;
  // 10h: closes the open file (for a replacement: puts it in place).
  virtual std::uint8_t Close(Fcb f) = 0;
  // Lets go of the open file without completing it: a replacement is
  // dropped, the old file stays.  Never fails; an FCB that is not open is
  // ignored.
  virtual void Abandon(Fcb f) = 0;
  // 13h: deletes every file that matches the FCB's name ("?" is a wildcard).
  virtual std::uint8_t Delete(Fcb f) = 0;
  // 11h and 12h: the matching entries, one per call, in name order.
  virtual std::uint8_t SearchFirst(Fcb f, DirectoryEntry& found) = 0;
  virtual std::uint8_t SearchNext(DirectoryEntry& found) = 0;
  // 14h and 15h: the record at the current block and record; both advance
  // them (a read only when it delivers data).
  virtual std::uint8_t SequentialRead(Fcb f, RecordBuffer buffer) = 0;
  virtual std::uint8_t SequentialWrite(Fcb f, RecordBuffer buffer) = 0;
  // 21h and 22h: the record numbered by the random-record field; the current
  // block and record are set to it, the random record does not advance.
  virtual std::uint8_t RandomRead(Fcb f, RecordBuffer buffer) = 0;
  virtual std::uint8_t RandomWrite(Fcb f, RecordBuffer buffer) = 0;
  // Whether the open file may only be read: DOS's read-only file, which
  // opens and reads, and refuses every write.
  virtual bool IsReadOnly(Fcb /*f*/) { return false; }
  // 23h: sets the random-record field to the file's size in records (a
  // partial last record counts); FFh when the file is not found.
  virtual std::uint8_t FileSize(Fcb f) = 0;
};

// 24h: sets the random-record field from the current block and record.
void SetRandomRecord(Fcb f);
// Field access on an FCB.
std::uint32_t RandomRecord(Fcb f);
void SetRandomRecordField(Fcb f, std::uint32_t record);
std::uint32_t FileSizeField(Fcb f);

// The host disk: each drive letter is a host folder.  The current drive is
// the current working folder unless `mounts` maps it; a drive that is not
// mapped is a drive that is not there (every operation on it fails).
std::unique_ptr<DiskSystem> OpenHostDisk(char currentDrive, const std::vector<DriveMount>& mounts);

}  // namespace tarn::platform
