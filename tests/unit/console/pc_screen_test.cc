/*
 * Drives the PC screen routines with characters, cell moves and cursor calls, then reads the
 * results back from emulated memory. Cells are read at segment B800h and the cursor in the BIOS
 * data area at segment 40h, while the configuration block holds a second copy of the cursor
 * position. The last test goes on to the ANSI text that FlushOutput makes from those cells.
 */
#include "console/pc_screen.h"

#include <gtest/gtest.h>

#include "console/output.h"
#include "console/terminal.h"
#include "tests/unit/console/test_support.h"

namespace tarn::console::test {
namespace {

// The base constructor sets the PC type, video segment and mode 3 before TerminalInit runs. A cell
// is two bytes, character then attribute, so Attribute reads one past CellAddress.
struct PcRig : ConsoleRig {
  PcRig() : ConsoleRig(machine::kTerminalPc) { TerminalInit(*in); }
  std::uint8_t Char(int row, int column) const {
    return in->memory.Read(0xB800, CellAddress(*in, row, column));
  }
  std::uint8_t Attribute(int row, int column) const {
    return in->memory.Read(0xB800, static_cast<std::uint16_t>(CellAddress(*in, row, column) + 1));
  }
  int Row() const { return in->ConfigByte(cfg::kCursorRow); }
  int Column() const { return in->ConfigByte(cfg::kCursorColumn); }
  int BiosRow() const { return in->memory.Read(0x40, 0x51); }
  int BiosColumn() const { return in->memory.Read(0x40, 0x50); }
};

TEST(ConsolePcScreen, EightyCharactersWrapToTheNextRow) {
  PcRig rig;
  rig.SetCursor(3, 0);
  for (int i = 0; i < 80; ++i) ScreenPutChar(*rig.in, 'a');
  EXPECT_EQ(rig.Row(), 4);
  EXPECT_EQ(rig.Column(), 0);
  EXPECT_EQ(rig.BiosRow(), 4);
  EXPECT_EQ(rig.BiosColumn(), 0);
  EXPECT_EQ(rig.Char(3, 79), 'a');
}

TEST(ConsolePcScreen, LastRowScrollsUpWithABlankRowInTheAttribute) {
  PcRig rig;
  rig.SetCursor(0, 0);
  ScreenPutChar(*rig.in, 'T');
  rig.SetCursor(24, 0);
  ScreenPutChar(*rig.in, 'B');
  // Set after T and B are written, so the 1Eh found in row 24 comes from the line feed's scroll.
  rig.in->term.textAttribute = 0x1E;
  ScreenPutChar(*rig.in, 0x0A);
  EXPECT_EQ(rig.Row(), 24);
  EXPECT_EQ(rig.Char(23, 0), 'B');
  EXPECT_EQ(rig.Char(0, 0), ' ');  // row 1 moved up over row 0
  EXPECT_EQ(rig.Char(24, 0), ' ');
  EXPECT_EQ(rig.Attribute(24, 0), 0x1E);
  EXPECT_EQ(rig.Attribute(24, 79), 0x1E);
}

// Only CR, LF, 7Fh and 0Bh act; every other code shows as its glyph.
TEST(ConsolePcScreen, ControlCodesShowAsGlyphs) {
  PcRig rig;
  rig.SetCursor(2, 5);
  for (const int c : {0x07, 0x09, 0x08, 0x1B}) ScreenPutChar(*rig.in, static_cast<std::uint8_t>(c));
  EXPECT_EQ(rig.Char(2, 5), 0x07);
  EXPECT_EQ(rig.Char(2, 6), 0x09);
  EXPECT_EQ(rig.Char(2, 7), 0x08);
  EXPECT_EQ(rig.Char(2, 8), 0x1B);
  EXPECT_EQ(rig.Column(), 9);
  ScreenPutChar(*rig.in, 0x0D);
  EXPECT_EQ(rig.Column(), 0);
  ScreenPutChar(*rig.in, 0x7F);  // at column 0 only the cell is blanked
  EXPECT_EQ(rig.Column(), 0);
  EXPECT_EQ(rig.Char(2, 0), ' ');
}

TEST(ConsolePcScreen, VerticalTabClearsWithTheAttributeAndHomes) {
  PcRig rig;
  rig.SetCursor(5, 5);
  ScreenPutChar(*rig.in, 'X');
  rig.in->term.textAttribute = 0x70;
  ScreenPutChar(*rig.in, 0x0B);
  EXPECT_EQ(rig.Char(5, 5), ' ');
  EXPECT_EQ(rig.Attribute(5, 5), 0x70);
  EXPECT_EQ(rig.Attribute(24, 79), 0x70);
  EXPECT_EQ(rig.Row(), 0);
  EXPECT_EQ(rig.Column(), 0);
  EXPECT_EQ(rig.BiosRow(), 0);
}

TEST(ConsolePcScreen, FoldLowerCase) {
  PcRig rig;
  rig.in->SetConfigByte(cfg::kFoldLowerCase, 1);
  ScreenPutChar(*rig.in, 'q');
  // 7Bh comes right after z (7Ah), so it checks the upper end of the folded range.
  ScreenPutChar(*rig.in, '{');
  EXPECT_EQ(rig.Char(0, 0), 'Q');
  EXPECT_EQ(rig.Char(0, 1), '{');
}

TEST(ConsolePcScreen, CursorShapes) {
  PcRig rig;
  HideCursor(*rig.in);
  // 40:61 and 40:60 hold the cursor's first and last scan line; bit 5 (20h) in the first hides it.
  EXPECT_EQ(rig.in->memory.Read(0x40, 0x61), 0x20);
  EXPECT_EQ(rig.in->memory.Read(0x40, 0x60), 0x20);
  ShowCursor(*rig.in);
  EXPECT_EQ(rig.in->memory.Read(0x40, 0x61), 6);
  EXPECT_EQ(rig.in->memory.Read(0x40, 0x60), 7);
  rig.in->memory.Write(0x40, 0x49, 7);
  rig.in->term.textAttribute = 0x4F;
  SetCursorShape(*rig.in);
  EXPECT_EQ(rig.in->memory.Read(0x40, 0x61), 11);
  EXPECT_EQ(rig.in->memory.Read(0x40, 0x60), 12);
  EXPECT_EQ(rig.in->term.textAttribute, 7);
}

// The move switches the colour adapter's display off and back to the
// BIOS's mode-control value.
TEST(ConsolePcScreen, MoveCellsOverlapsAndRestoresTheModeControl) {
  PcRig rig;
  rig.in->memory.Write(0x40, 0x65, 0x29);
  PutText(*rig.in, "ABCD");
  // Cells 0 to 2 land on cells 1 to 3. Copying from the first cell upwards would overwrite B
  // before it was read and give AAAA instead of AABC.
  MoveCells(*rig.in, CellAddress(*rig.in, 0, 0), CellAddress(*rig.in, 0, 1), 6);
  EXPECT_EQ(rig.Char(0, 0), 'A');
  EXPECT_EQ(rig.Char(0, 1), 'A');
  EXPECT_EQ(rig.Char(0, 2), 'B');
  EXPECT_EQ(rig.Char(0, 3), 'C');
  EXPECT_EQ(rig.in->ports.In(0x3D8), 0x29);
}

TEST(ConsolePcScreen, RepaintShowsColoursAndGlyphs) {
  PcRig rig;
  rig.in->term.textAttribute = 0x1E;  // yellow on blue
  PutChar(*rig.in, 0x01);
  PutChar(*rig.in, 0xB0);
  FlushOutput(*rig.in);
  const std::string painted = rig.console.Output();
  // Attribute 1Eh splits into background 1 (blue, 44) and foreground Eh (yellow, 93); codes 01h
  // and B0h become the UTF-8 bytes of U+263A and U+2591.
  EXPECT_NE(painted.find("\x1b[0;93;44m\xe2\x98\xba\xe2\x96\x91"), std::string::npos) << painted;
}

}  // namespace
}  // namespace tarn::console::test
