// The function-key slots of the configuration block.  Each slot is a
// length byte followed by the bytes a press of the key queues as
// keystrokes; the last queued byte is FFh, which ends the string, and the
// length byte counts it.  The slots lie in this order, F2 first:
//
//   offset  key  room   delivered content (before the FFh)
//   4553    F2   10     "FREE ("
//   4564    F4   10     "FILL "
//   4575    F6   10     "PEEK ("
//   4586    F8   10     "INFO ("
//   4597    F10  10     "LOG10 ("
//   4608    F1   4      06h "0" 0Dh
//   4613    F3   10     "SET LL = "
//   4624    F5   6      "SHELL"
//   4631    F7   10     "SET CU = "
//   4642    F9   4      06h "9" 0Dh
#pragma once

#include <array>
#include <string_view>

#include "machine/config_block.h"

namespace tarn::machine {

inline constexpr std::uint8_t kFunctionKeyEnd = 0xFF;

struct FunctionKeySlot {
  int key;        // 1 for F1 ... 10 for F10
  int offset;     // of the length byte, in the block
  int roomBytes;  // bytes after the length byte, the closing FFh included
  std::string_view delivered;
};

inline constexpr std::array<FunctionKeySlot, 10> kFunctionKeySlots = {{
    {2, 4553, 10, "FREE ("},
    {4, 4564, 10, "FILL "},
    {6, 4575, 10, "PEEK ("},
    {8, 4586, 10, "INFO ("},
    {10, 4597, 10, "LOG10 ("},
    {1, 4608, 4,
     "\x06"
     "0\r"},
    {3, 4613, 10, "SET LL = "},
    {5, 4624, 6, "SHELL"},
    {7, 4631, 10, "SET CU = "},
    {9, 4642, 4,
     "\x06"
     "9\r"},
}};

// The slots follow each other without gaps and fill the block's end.
consteval bool FunctionKeySlotsTile() {
  int at = cfg::kFunctionKeys;
  for (const auto& s : kFunctionKeySlots) {
    if (s.offset != at || static_cast<int>(s.delivered.size()) + 1 > s.roomBytes) return false;
    at += 1 + s.roomBytes;
  }
  return at == kConfigBlockBytes && at - cfg::kFunctionKeys == cfg::kFunctionKeyBytes;
}
static_assert(FunctionKeySlotsTile());

}  // namespace tarn::machine
