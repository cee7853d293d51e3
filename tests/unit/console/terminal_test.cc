/*
 * Checks what the terminal routines send to the host and what they keep in the screen image. A
 * test describes a terminal in the configuration block, runs TerminalInit, drops the output that
 * causes, and then compares the exact bytes of the next call. Cursor positioning comes first, then
 * where the image lies in memory, then clears, repaints and highlighting on a tiny screen.
 * Terminals without cursor addressing keep an image too but are sent nothing.
 */
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/console/test_support.h"

namespace tarn::console::test {
namespace {

struct CursorCase {
  const char* name;
  std::uint8_t type;
  std::string prefix, middle, suffix;
  int rowOffset, columnOffset, columnFirst;
  int row, column;
  std::string sent;
};

// Types @ and X send 1-based decimal numbers of at least two digits, J the same from 0, and R raw
// bytes with the offsets added. Row 4, column 9 is 05;10 for @, while R with offsets of 32 sends
// 36 (24h) and 41 (29h). columnFirst swaps the two numbers but leaves prefix, middle and suffix in
// place.
TEST(ConsoleTerminal, PositionCursorSequences) {
  const CursorCase cases[] = {
      {"@ 1-based", '@', "\x1b[", ";", "H", 0, 0, 0, 4, 9, "\x1b[05;10H"},
      {"@ home", '@', "\x1b[", ";", "H", 0, 0, 0, 0, 0, "\x1b[01;01H"},
      {"X 1-based", 'X', "\x1b[", ";", "H", 0, 0, 0, 0, 0, "\x1b[01;01H"},
      {"J 0-based", 'J', "\x1b[", ";", "H", 0, 0, 0, 0, 0, "\x1b[00;00H"},
      {"J column first", 'J', "\x1b[", ";", "H", 0, 0, 1, 4, 9, "\x1b[09;04H"},
      {"@ wide column", '@', "\x1b[", ";", "H", 0, 0, 0, 2, 120, "\x1b[03;121H"},
      {"raw offsets 32", 'R', "\x1b=", "", "", 32, 32, 0, 4, 9, "\x1b=\x24\x29"},
      {"raw column first", 'R', "\x1b=", "", "", 32, 32, 1, 4, 9, "\x1b=\x29\x24"},
      {"raw parts", 'R', "\x1b", "\x01", "\x02\x03", 0, 0, 0, 4, 9, "\x1b\x04\x01\x09\x02\x03"},
  };
  for (const CursorCase& c : cases) {
    ConsoleRig rig(c.type);
    // Wide enough for the case at column 120, which needs three digits.
    rig.in->SetConfigByte(cfg::kScreenColumns, 132);
    rig.SetString(cfg::kCursorPrefix, c.prefix);
    rig.SetString(cfg::kCursorMiddle, c.middle);
    rig.SetString(cfg::kCursorSuffix, c.suffix);
    rig.in->SetConfigByte(cfg::kRowOffset, static_cast<std::uint8_t>(c.rowOffset));
    rig.in->SetConfigByte(cfg::kColumnOffset, static_cast<std::uint8_t>(c.columnOffset));
    rig.in->SetConfigByte(cfg::kColumnFirst, static_cast<std::uint8_t>(c.columnFirst));
    TerminalInit(*rig.in);
    rig.console.TakeOutput();
    rig.SetCursor(c.row, c.column);
    PositionCursor(*rig.in);
    EXPECT_EQ(rig.console.TakeOutput(), c.sent) << c.name;
    // The sequence is rebuilt at every use, not appended to.
    PositionCursor(*rig.in);
    EXPECT_EQ(rig.console.TakeOutput(), c.sent) << c.name;
  }
}

TEST(ConsoleTerminal, BitSevenIsClearedUnlessEightBitOutput) {
  for (const bool eightBit : {false, true}) {
    ConsoleRig rig('R');
    rig.SetString(cfg::kCursorPrefix, "\x1b");
    // Row 1 plus 80h is 81h; with seven-bit output it goes out as 01h.
    rig.in->SetConfigByte(cfg::kRowOffset, 0x80);
    rig.in->SetConfigByte(cfg::kEightBitOutput, eightBit ? 0xFF : 0);
    TerminalInit(*rig.in);
    rig.console.TakeOutput();
    rig.SetCursor(1, 2);
    PositionCursor(*rig.in);
    EXPECT_EQ(rig.console.TakeOutput(), eightBit ? "\x1b\x81\x02" : "\x1b\x01\x02");
  }
}

// The shadow image of a cursor-addressed terminal is reserved at the top
// of BASIC memory; the ControlStack's bottom marker stays below it.
TEST(ConsoleTerminal, InitReservesTheShadowImage) {
  ConsoleRig rig;
  rig.ConfigureAnsi();
  rig.SetString(cfg::kCursorOn, "\x1b[?25h");
  TerminalInit(*rig.in);
  EXPECT_EQ(rig.console.TakeOutput(), "\x1b[0m\x1b[?25h");  // highlightOff, cursorOn
  // 25 rows of 80 two-byte cells take 4000 bytes, so the image starts at 61536 and BASIC's limit
  // is the byte below. The last cell is at 61536 + 2 * 1999 = 65534.
  EXPECT_EQ(rig.in->machine.memoryLimit, 65535 - 4000);
  EXPECT_EQ(rig.in->term.imageStart, 65536 - 4000);
  EXPECT_EQ(rig.in->machine.memoryTop, rig.in->machine.memoryLimit);
  EXPECT_LT(rig.in->machine.memoryTop, rig.in->term.imageStart);
  EXPECT_EQ(rig.in->term.lastCell, 65534);
  EXPECT_EQ(CellAddress(*rig.in, 24, 79), 65534);
  EXPECT_EQ(GetCell(*rig.in, CellAddress(*rig.in, 3, 3)), ' ');
}

TEST(ConsoleTerminal, DisplayWithoutAddressingKeepsItsImageApart) {
  ConsoleRig rig;
  // A screen address inside the program's memory shows that the image does not go there: it has
  // its own segment, the byte at 0100h stays as it was, and no BASIC memory is given up.
  rig.in->SetConfigWord(cfg::kScreenAddress, 0x0100);
  const std::uint8_t configByte = rig.in->image.Byte(0x0100);
  TerminalInit(*rig.in);
  EXPECT_EQ(rig.in->term.imageSegment, kScreenImageSegment);
  EXPECT_EQ(rig.in->machine.memoryLimit, 65535);
  PutCell(*rig.in, CellAddress(*rig.in, 0, 0), 'Q');
  EXPECT_EQ(rig.in->memory.Read(kScreenImageSegment, 0), 'Q');
  EXPECT_EQ(rig.in->image.Byte(0x0100), configByte);
  EXPECT_EQ(rig.console.Output(), "");  // nothing to send to such a display
}

TEST(ConsoleTerminal, CellsOutsideTheImageAreNotTouched) {
  ConsoleRig rig;
  rig.ConfigureAnsi();
  TerminalInit(*rig.in);
  // Address 100 is far below the image. A cell spans two bytes, so both are given values that a
  // stray write would change.
  rig.in->image.SetByte(100, 0x55);
  rig.in->image.SetByte(101, 0x66);
  PutCell(*rig.in, 100, 'X');  // a cell the cursor could name only off the screen
  EXPECT_EQ(rig.in->image.Byte(100), 0x55);
  EXPECT_EQ(rig.in->image.Byte(101), 0x66);
  EXPECT_EQ(GetCell(*rig.in, 100), ' ');
}

// A small screen to look at whole repaints: 2 (or `rows`) rows of 3 cells.
ConsoleRig& SmallAnsi(ConsoleRig& rig, bool skipLastCell, std::uint8_t rows = 2) {
  rig.ConfigureAnsi();
  rig.in->SetConfigByte(cfg::kScreenRows, rows);
  rig.in->SetConfigByte(cfg::kScreenColumns, 3);
  rig.in->SetConfigByte(cfg::kSkipLastCell, skipLastCell ? 0xFF : 0);
  // The size and strings are in place before TerminalInit sets up the image; its own output is
  // dropped so that a test sees just what it causes.
  TerminalInit(*rig.in);
  rig.console.TakeOutput();
  return rig;
}

void Fill(ConsoleRig& rig, std::string_view cells) {
  // Cells are two bytes apart and rows follow each other without a gap, so with three columns
  // ABCDEF fills rows ABC and DEF.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    PutCell(*rig.in, static_cast<std::uint16_t>(rig.in->term.imageStart + 2 * i),
            static_cast<std::uint8_t>(cells[i]));
  }
}

TEST(ConsoleTerminal, ClearScreenWithoutAClearStringSendsBlankRows) {
  for (const bool skip : {false, true}) {
    ConsoleRig rig;
    SmallAnsi(rig, skip);
    Fill(rig, "ABCDEF");
    // Starts away from home so that the zero row and column below prove that ClearScreen moved the
    // cursor.
    rig.SetCursor(1, 2);
    ClearScreen(*rig.in);
    // Skipping leaves out the final blank, since a character in the bottom right corner makes many
    // terminals scroll.
    EXPECT_EQ(rig.console.TakeOutput(),
              skip ? "\x1b[01;01H   \r\n  \x1b[01;01H" : "\x1b[01;01H   \r\n   \x1b[01;01H");
    EXPECT_EQ(GetCell(*rig.in, CellAddress(*rig.in, 0, 1)), ' ');
    EXPECT_EQ(rig.in->ConfigByte(cfg::kCursorRow), 0);
    EXPECT_EQ(rig.in->ConfigByte(cfg::kCursorColumn), 0);
  }
}

TEST(ConsoleTerminal, ClearScreenWithAClearString) {
  ConsoleRig rig;
  SmallAnsi(rig, true);
  // The clear string replaces the blank rows, so the skip setting has no effect here.
  rig.SetString(cfg::kClearScreen, "\x1b[2J");
  ClearScreen(*rig.in);
  EXPECT_EQ(rig.console.TakeOutput(), "\x1b[2J\x1b[01;01H");
}

TEST(ConsoleTerminal, FullRepaintNeverSendsTheLastCellWhenSkipped) {
  for (const bool skip : {false, true}) {
    ConsoleRig rig;
    SmallAnsi(rig, skip);
    Fill(rig, "ABCDEZ");
    rig.SetCursor(1, 1);
    RefreshScreen(*rig.in);
    const std::string rows = skip ? "ABC\r\nDE" : "ABC\r\nDEZ";
    // Without a clear string two home sequences stand side by side; TrimmedRepaint shows the clear
    // string between them. The last sequence returns to the cursor at row 1, column 1.
    EXPECT_EQ(rig.console.TakeOutput(), "\x1b[01;01H\x1b[01;01H" + rows + "\x1b[02;02H");
  }
}

// With a clear string the repaint sends each row up to its last non-blank
// cell; a full row on a terminal that wraps by itself needs no line feed.
TEST(ConsoleTerminal, TrimmedRepaint) {
  for (const bool autoWrap : {false, true}) {
    ConsoleRig rig;
    rig.in->SetConfigByte(cfg::kAutoWrap, autoWrap ? 0xFF : 0);
    rig.SetString(cfg::kCursorOff, "-");
    rig.SetString(cfg::kCursorOn, "+");
    SmallAnsi(rig, true, 3);
    rig.console.TakeOutput();
    rig.SetString(cfg::kClearScreen, "\x1b[2J");
    Fill(rig, "ABCD  ");
    RefreshScreen(*rig.in);
    // The rows are ABC, D and an empty one. After the full row an auto-wrapping terminal is
    // already on the next line and needs just CR, while the short row D needs CR LF either way.
    // The empty last row sends nothing, and the cursor is hidden while the rows go out.
    EXPECT_EQ(rig.console.TakeOutput(), std::string("-\x1b[01;01H\x1b[2J\x1b[01;01H") +
                                            (autoWrap ? "ABC\r" : "ABC\r\n") + "D\r\n" +
                                            "+\x1b[01;01H");
  }
}

TEST(ConsoleTerminal, HighlightFollowsBitSeven) {
  ConsoleRig rig;
  SmallAnsi(rig, false);
  // C2h is B (42h) with bit 7 set. The literal is split because C is a hex digit and would
  // otherwise join the escape.
  Fill(rig,
       "A\xc2"
       "C");
  rig.SetCursor(0, 2);
  // Sends the cursor's row from column 0, strips bit 7 from B, and then puts the cursor back at
  // column 2.
  RedrawRow(*rig.in);
  EXPECT_EQ(rig.console.TakeOutput(), "\x1b[01;01HA\x1b[7mB\x1b[0mC\x1b[01;03H");
  EXPECT_EQ(rig.in->ConfigByte(cfg::kCursorColumn), 2);
  EXPECT_FALSE(rig.in->term.highlightActive);
}

TEST(ConsoleTerminal, DisplaysWithoutAddressingSendNothing) {
  ConsoleRig rig;
  TerminalInit(*rig.in);
  // Non-blank cells, so the silence below does not come from an empty image.
  Fill(rig, "ABC");
  RefreshScreen(*rig.in);
  RedrawRow(*rig.in);
  ClearScreen(*rig.in);
  PositionCursor(*rig.in);
  EXPECT_EQ(rig.console.Output(), "");
}

}  // namespace
}  // namespace tarn::console::test
