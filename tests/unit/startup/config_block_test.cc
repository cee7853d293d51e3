// The configuration block as the executable carries it before CONFIG.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "machine/interpreter.h"
#include "machine/width.h"
#include "startup/config_image.h"
#include "tests/support/test_machine.h"

namespace tarn::startup {

using machine::Devices;
using machine::Interpreter;
namespace cfg = machine::cfg;
using machine::kConfigBlockBytes;
namespace {

std::vector<std::uint8_t> CarriedBlock() {
  // Guard bytes on both sides show that exactly the block's bytes are copied.
  std::vector<std::uint8_t> buffer(kConfigBlockBytes + 16, 0xA5);
  CopyCarriedConfigBlock(buffer.data() + 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(buffer[i], 0xA5);
    EXPECT_EQ(buffer[buffer.size() - 1 - i], 0xA5);
  }
  return {buffer.begin() + 8, buffer.end() - 8};
}

struct Expected {
  int offset;
  std::vector<std::uint8_t> bytes;
};

TEST(ConfigBlock, DeliveredValues) {
  const std::vector<std::uint8_t> b = CarriedBlock();
  ASSERT_EQ(b.size(), 4647u);
  // programStart and programEnd: 3049h in TARN12, 2F89h in TARN8.
  const std::uint8_t lo = machine::kDigits == 12 ? 0x49 : 0x89;
  const std::uint8_t hi = machine::kDigits == 12 ? 0x30 : 0x2F;
  const std::vector<Expected> table = {
      {0, {'#', '#', '#', 'K', 'M'}},
      {5, {lo, hi, lo, hi}},
      {9, {0, 0}},                                    // reserved, stripKeyBit7
      {11, {0xF3, 0x02}},                             // pollsPerUnit 755
      {13, {0xFF, 0x00, 0}},                          // autoWrap, terminalType 0, reserved
      {16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // delays .. insertRedrawMode
      {29, {0xFF, 25, 80, 0, 0}},                     // skipLastCell, rows, columns, screenAddress
      {34, {0}},                                      // cursorPrefix length
      {43, {0}},
      {48, {0}},
      {56, {0, 0, 0, 0, 0, 0, 0}},  // clearScreen empty
      {135, {0, 0}},                // cursor column and row
      {237, {0x0D, 0x0A, 0x09, 0x08, 0x7F, 0x05, 0x18, 0x13, 0x04, 0x16, 0x16, 0x07, 0x0E,
             0x19, 0x14, 0x11, 0x1A, 0x17, 0x03, 0x12, 0x01, 0x06, 0x0C, 0x0F, 0x0B}},
      {262, {0, 0x08, 0x00}},  // reserved, backspaceEcho, eightBitOutput
      {265, std::vector<std::uint8_t>(25, 0)},
      {290, {'"', 0, 0, 14, 0x42}},  // text end, pspSegment, printZoneWidth, reserved
      {295, {0x25, 0x03}},           // messageTable entry 0 = 805
      {4553, {7, 'F', 'R', 'E', 'E', ' ', '(', 0xFF}},
      {4564, {6, 'F', 'I', 'L', 'L', ' ', 0xFF}},
      {4597, {8, 'L', 'O', 'G', '1', '0', ' ', '(', 0xFF}},
      {4608, {4, 0x06, '0', 0x0D, 0xFF}},
      {4613, {10, 'S', 'E', 'T', ' ', 'L', 'L', ' ', '=', ' ', 0xFF}},
      {4624, {6, 'S', 'H', 'E', 'L', 'L', 0xFF}},
      {4642, {4, 0x06, '9', 0x0D, 0xFF}},
  };
  for (const Expected& e : table) {
    for (std::size_t i = 0; i < e.bytes.size(); ++i) {
      EXPECT_EQ(b[e.offset + i], e.bytes[i]) << "offset " << e.offset + i;
    }
  }
  // Every message entry but 0 is empty, and so is the text area.
  for (int n = 1; n < 127; ++n) {
    EXPECT_EQ(b[295 + 2 * n] | b[296 + 2 * n], 0) << "message " << n;
  }
  for (int i = 549; i < 4553; ++i) ASSERT_EQ(b[i], 0) << "offset " << i;
}

TEST(ConfigBlock, LoadedAtPosition256) {
  tarn::testing::TestMachine m;
  Interpreter& in = m.in;
  in.image.SetByte(255, 0x77);
  in.image.SetByte(256 + 4647, 0x77);
  LoadConfigBlock(in);
  EXPECT_EQ(in.image.Byte(255), 0x77);
  EXPECT_EQ(in.image.Byte(256 + 4647), 0x77);
  EXPECT_EQ(in.image.Byte(256), '#');
  EXPECT_EQ(in.ProgramStart(), machine::kDigits == 12 ? 12361 : 12169);
  EXPECT_EQ(in.ProgramEnd(), in.ProgramStart());
  EXPECT_EQ(in.TerminalType(), 0);
  EXPECT_EQ(in.ConfigWord(cfg::kMessageTable), 805);
  EXPECT_EQ(in.ConfigByte(cfg::kFunctionKeys), 7);
}

// A host without an executable file to patch hands its own block in the
// options; a block of any other length is no block, and the carried one is
// loaded.
TEST(ConfigBlock, HostBlockLoadedInPlaceOfTheCarriedOne) {
  tarn::testing::TestMachine m;
  Interpreter& in = m.in;
  std::vector<std::uint8_t> given = CarriedBlock();
  given[cfg::kTerminalType] = '@';
  given[kConfigBlockBytes - 1] = 0x5A;
  in.options.configBlock = given;
  in.image.SetByte(256 + 4647, 0x77);
  LoadConfigBlock(in);
  EXPECT_EQ(in.TerminalType(), '@');
  EXPECT_EQ(in.image.Byte(256 + 4646), 0x5A);
  EXPECT_EQ(in.image.Byte(256 + 4647), 0x77);

  for (const std::size_t bytes : {std::size_t{0}, std::size_t{kConfigBlockBytes - 1}}) {
    tarn::testing::TestMachine fresh;
    fresh.in.options.configBlock.assign(bytes, '@');
    LoadConfigBlock(fresh.in);
    EXPECT_EQ(fresh.in.TerminalType(), 0) << bytes << " bytes";
    EXPECT_EQ(fresh.in.image.Byte(256), '#') << bytes << " bytes";
  }
}

}  // namespace
}  // namespace tarn::startup
