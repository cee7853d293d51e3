// The FCB's fields and the host failure codes, shared by the host disk's
// parts.
#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "platform/dos_files.h"

namespace tarn::platform {

inline std::uint16_t Word(Fcb f, int at) {
  return static_cast<std::uint16_t>(f[at] | f[at + 1] << 8);
}
inline void SetWord(Fcb f, int at, std::uint32_t v) {
  f[at] = static_cast<std::uint8_t>(v);
  f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void SetLong(Fcb f, int at, std::uint32_t v) {
  SetWord(f, at, v & 0xFFFF);
  SetWord(f, at + 2, v >> 16);
}

// The DOS code of a failed host transfer (errno `error`).
std::uint8_t TransferFailure(int error, bool writing);
// The FCB's date and time fields from the file's modification time.
void SetDateTime(Fcb f, const struct stat& st);

}  // namespace tarn::platform
