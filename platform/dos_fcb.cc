/*
 * Puts host results into the forms DOS keeps: errno values become DOS codes, a modification time
 * becomes packed date and time words, and record numbers are stored low byte first in the FCB.
 * Nothing is remembered between calls, as the state lies in the caller's FCB.
 */
#include "platform/dos_fcb.h"

#include <cerrno>
#include <ctime>

namespace tarn::platform {

namespace {

// Host failures as the DOS codes the interpreter reports.  ORDER: the first
// entry for an errno wins.
struct HostFailure {
  int error;
  std::uint8_t code;
};
constexpr HostFailure kHostFailures[] = {
    {ENOSPC, dos::kDiskFull},     {EDQUOT, dos::kDiskFull},    {EFBIG, dos::kDiskFull},
    {EACCES, dos::kAccessDenied}, {EPERM, dos::kAccessDenied}, {EROFS, dos::kAccessDenied},
    {EBADF, dos::kAccessDenied},
};

}  // namespace

std::uint8_t TransferFailure(int error, bool writing) {
  for (const HostFailure& f : kHostFailures) {
    if (f.error == error) return f.code;
  }
  // An errno outside the table, such as EIO, is told apart only by the direction of the transfer.
  return writing ? dos::kWriteFault : dos::kReadFault;
}

void SetDateTime(Fcb f, const struct stat& st) {
  struct tm t;
  const time_t when = st.st_mtime;
  if (localtime_r(&when, &t) == nullptr || t.tm_year < 80) {
    SetWord(f, fcb::kDate, (1 << 5) | 1);  // 1 January 1980
    SetWord(f, fcb::kTime, 0);
    return;
  }
  // Year from 1980 in bits 9 up, month in bits 5-8, day in bits 0-4: 15 March 1995 gives 15 << 9 |
  // 3 << 5 | 15 = 1E6Fh.
  SetWord(f, fcb::kDate,
          static_cast<std::uint32_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday));
  SetWord(f, fcb::kTime,
          static_cast<std::uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2));
}

void SetRandomRecord(Fcb f) {
  SetRandomRecordField(f, static_cast<std::uint32_t>(Word(f, fcb::kCurrentBlock)) * kRecordBytes +
                              (f[fcb::kCurrentRecord] & 0x7F));
}

std::uint32_t RandomRecord(Fcb f) {
  return f[fcb::kRandomRecord] | f[fcb::kRandomRecord + 1] << 8 |
         static_cast<std::uint32_t>(f[fcb::kRandomRecord + 2]) << 16;
}

// Keeps the low 24 bits only, so a caller with a larger number must cap it first, as FileSize
// does.
void SetRandomRecordField(Fcb f, std::uint32_t record) {
  f[fcb::kRandomRecord] = static_cast<std::uint8_t>(record);
  f[fcb::kRandomRecord + 1] = static_cast<std::uint8_t>(record >> 8);
  f[fcb::kRandomRecord + 2] = static_cast<std::uint8_t>(record >> 16);
}

std::uint32_t FileSizeField(Fcb f) {
  return Word(f, fcb::kFileSize) | static_cast<std::uint32_t>(Word(f, fcb::kFileSize + 2)) << 16;
}

}  // namespace tarn::platform
