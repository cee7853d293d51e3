#include "console/output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pc_screen.h"
#include "console/terminal.h"
#include "tests/unit/console/test_support.h"

namespace tarn::console::test {
namespace {

struct EscapeCase {
  std::vector<std::string> strings;  // printed one after the other
  std::string shown;
};

// Every string PRINT prints goes through PutEscapedChar.
TEST(ConsoleOutput, BackslashEscapes) {
  const EscapeCase cases[] = {
      {{"A\\GB"},
       "A\x07"
       "B"},
      {{"\\\\"}, "\\"},
      {{"\\[[2J"}, "\x1b[2J"},
      {{"AB\\", "YZ"}, "AB\x19Z"},  // the pending backslash takes the next string's letter
      {{"\\@"}, std::string(1, '\0')},
      {{"\\a"}, "!"},  // any letter: x - 40h
  };
  for (const EscapeCase& c : cases) {
    ConsoleRig rig;
    for (const std::string& s : c.strings) {
      for (const char ch : s) PutEscapedChar(*rig.in, static_cast<std::uint8_t>(ch));
    }
    EXPECT_EQ(rig.console.Output(), c.shown) << c.strings[0];
    EXPECT_FALSE(rig.in->con.escapePending);
  }
}

struct ColumnCase {
  std::string printed;
  std::string sent;
  int column;
};

// outputColumn: 0 after CR, +1 for every code of 20h and above, unchanged by
// the other controls.  The underscore counts and reaches the host as "_".
TEST(ConsoleOutput, ColumnRules) {
  const ColumnCase cases[] = {
      {"ABC", "ABC", 3},         {"ABC\r", "ABC\r", 0},
      {"ABC\n", "ABC\n", 3},     {"AB\x08\x07\x1b", "AB\x08\x07\x1b", 2},
      {"A_B", "A_B", 3},         {"\x7f\x80\xff", "\x7f\x80\xff", 3},
      {"XY\r\nZ", "XY\r\nZ", 1},
  };
  for (const ColumnCase& c : cases) {
    ConsoleRig rig;
    PutText(*rig.in, c.printed);
    EXPECT_EQ(rig.console.Output(), c.sent) << c.printed;
    EXPECT_EQ(rig.in->con.outputColumn, c.column) << c.printed;
  }
}

TEST(ConsoleOutput, ColumnWrapsAtByteSize) {
  ConsoleRig rig;
  PutText(*rig.in, std::string(257, 'x'));
  EXPECT_EQ(rig.in->con.outputColumn, 1);
}

TEST(ConsoleOutput, NewLineOnlyWhenNeeded) {
  ConsoleRig rig;
  NewLineIfNeeded(*rig.in);
  EXPECT_EQ(rig.console.Output(), "");
  PutChar(*rig.in, 'A');
  NewLineIfNeeded(*rig.in);
  NewLineIfNeeded(*rig.in);
  EXPECT_EQ(rig.console.Output(), "A\r\n");
}

TEST(ConsoleOutput, PrinterTakesOutputWhilePrinting) {
  ConsoleRig rig;
  PutChar(*rig.in, 'C');
  rig.in->con.printerOutput = true;
  PutText(*rig.in, "P\r\n");
  rig.in->con.printerOutput = false;
  PutChar(*rig.in, 'D');
  EXPECT_EQ(rig.console.Output(), "CD");
  EXPECT_EQ(rig.printer.output, "P\r\n");
}

TEST(ConsoleOutput, MessagesEndAtTheirQuote) {
  ConsoleRig rig;
  rig.SetMessage(52, "READY");
  rig.SetMessage(3, "X");
  PrintMessage(*rig.in, 52);
  PrintMessage(*rig.in, 7);    // no text: nothing
  PrintMessage(*rig.in, 500);  // no such message
  PrintMessage(*rig.in, 3);
  EXPECT_EQ(rig.console.Output(), "READYX");
  EXPECT_EQ(MessageText(*rig.in, 52), startup::kMessageTextsPosition);
  EXPECT_EQ(MessageText(*rig.in, 3), startup::kMessageTextsPosition + 6);
  EXPECT_EQ(MessageText(*rig.in, 0), startup::kMessageTextsPosition);
  EXPECT_EQ(MessageText(*rig.in, -1), 0);
  EXPECT_EQ(MessageText(*rig.in, 127), 0);
}

// A PC console is the screen in video memory; nothing goes to the host
// until the screen is repainted.
TEST(ConsoleOutput, PcConsoleWritesVideoMemory) {
  ConsoleRig rig(machine::kTerminalPc);
  TerminalInit(*rig.in);
  rig.console.TakeOutput();
  PutText(*rig.in, "HI");
  EXPECT_EQ(rig.console.Output(), "");
  EXPECT_EQ(rig.in->memory.Read(0xB800, 0), 'H');
  EXPECT_EQ(rig.in->memory.Read(0xB800, 2), 'I');
  EXPECT_EQ(rig.in->memory.Read(0xB800, 3), 7);
  EXPECT_EQ(rig.in->con.outputColumn, 2);
  EXPECT_EQ(rig.in->ConfigByte(cfg::kCursorColumn), 2);
  // The first repaint clears the host screen and paints every cell, then
  // puts the host's cursor where the BIOS cursor is.
  FlushOutput(*rig.in);
  const std::string painted = rig.console.TakeOutput();
  EXPECT_EQ(painted.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(painted.find("HI   "), std::string::npos);
  EXPECT_TRUE(painted.ends_with("\x1b[1;3H")) << painted;
  // Later repaints send only what changed.
  FlushOutput(*rig.in);
  EXPECT_EQ(rig.console.TakeOutput(), "");
  PutChar(*rig.in, 'J');
  FlushOutput(*rig.in);
  EXPECT_EQ(rig.console.TakeOutput(), "\x1b[1;3HJ\x1b[1;4H");
  // After a child program the whole screen is painted again.
  ForgetPaintedScreen(*rig.in);
  FlushOutput(*rig.in);
  const std::string repainted = rig.console.TakeOutput();
  EXPECT_EQ(repainted.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(repainted.find("HIJ  "), std::string::npos);
}

}  // namespace
}  // namespace tarn::console::test
