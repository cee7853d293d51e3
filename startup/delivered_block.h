// The configuration block as an executable carries it before CONFIG has
// touched it: the signature, the program-area bounds of the build, the
// timing and screen defaults, the editing keys, the function keys and an
// empty message table.  The terminal type is 0, so such an executable
// refuses to start and asks to be configured.
//
// Built by a constexpr function so that the interpreter's carried copy
// (config_image.cc) is initialised data, and CONFIG can rebuild the same
// bytes when a preset starts again from the delivered state.
#pragma once

#include <array>
#include <cstdint>

#include "machine/config_block.h"
#include "machine/function_keys.h"

namespace tarn::startup {

using machine::kFunctionKeyEnd;
using machine::kFunctionKeySlots;

namespace cfg = machine::cfg;
using machine::kConfigBlockBytes;

using ConfigBytes = std::array<std::uint8_t, kConfigBlockBytes>;

// The block's data position (kConfigBlockPosition), repeated here for
// CONFIG, which is built without the data layout of a number width.
inline constexpr int kBlockDataPosition = 256;
// Data position where the message text area begins (block offset 549).
inline constexpr std::uint16_t kMessageTextsPosition = kBlockDataPosition + cfg::kMessageTexts;

// One code per editor function, in the order of the editor's key table.
inline constexpr std::array<std::uint8_t, cfg::kEditKeyCount> kDeliveredEditKeys = {
    0x0D, 0x0A, 0x09, 0x08, 0x7F, 0x05, 0x18, 0x13, 0x04, 0x16, 0x16, 0x07, 0x0E,
    0x19, 0x14, 0x11, 0x1A, 0x17, 0x03, 0x12, 0x01, 0x06, 0x0C, 0x0F, 0x0B};

constexpr void PutConfigWord(ConfigBytes& b, int offset, std::uint16_t v) {
  b[offset] = static_cast<std::uint8_t>(v & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The signature, one character at a time (see config_block.h).
constexpr void PutSignature(ConfigBytes& b) {
  b[0] = '#';
  b[1] = '#';
  b[2] = '#';
  b[3] = 'K';
  b[4] = 'M';
}

// The delivered fields, all but the signature: the interpreter adds it at
// compile time, and CONFIG keeps the one the file holds (so that CONFIG's
// own code never spells it).
constexpr ConfigBytes DeliveredFields(std::uint16_t programStart) {
  ConfigBytes b{};
  PutConfigWord(b, cfg::kProgramStart, programStart);
  PutConfigWord(b, cfg::kProgramEnd, programStart);
  PutConfigWord(b, cfg::kPollsPerUnit, 755);
  b[cfg::kAutoWrap] = 0xFF;
  b[cfg::kSkipLastCell] = 0xFF;
  b[cfg::kScreenRows] = 25;
  b[cfg::kScreenColumns] = 80;
  for (int i = 0; i < cfg::kEditKeyCount; ++i) b[cfg::kEditKeys + i] = kDeliveredEditKeys[i];
  b[cfg::kBackspaceEcho] = 0x08;
  b[cfg::kSignOnEnd] = '"';
  b[cfg::kPrintZoneWidth] = 14;
  b[cfg::kPrintZoneWidth + 1] = 0x42;
  PutConfigWord(b, cfg::kMessageTable, kMessageTextsPosition);
  for (const auto& slot : kFunctionKeySlots) {
    int n = static_cast<int>(slot.delivered.size());
    b[slot.offset] = static_cast<std::uint8_t>(n + 1);
    for (int i = 0; i < n; ++i)
      b[slot.offset + 1 + i] = static_cast<std::uint8_t>(slot.delivered[i]);
    b[slot.offset + 1 + n] = kFunctionKeyEnd;
  }
  return b;
}

constexpr ConfigBytes DeliveredConfigBlock(std::uint16_t programStart) {
  ConfigBytes b = DeliveredFields(programStart);
  PutSignature(b);
  return b;
}

}  // namespace tarn::startup
