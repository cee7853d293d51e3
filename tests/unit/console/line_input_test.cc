/*
 * Types keys into a fake console, lets the console's line readers consume them, and checks the
 * line left in the interpreter's line buffer together with its echo, columns and leftover state.
 * Most tests call ReadLine; the history test calls ReadCommandLine, which adds recall and editing.
 * Configuration bytes and the con, exec, term and options fields choose the behaviour, so they are
 * set before the read. Keys are queued beforehand too, because a read that finds the input
 * exhausted leaves the interpreter instead of waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "console/line_editing.h"
#include "console/output.h"
#include "console/terminal.h"
#include "machine/control_transfer.h"
#include "platform/key_reader.h"
#include "tests/unit/console/test_support.h"

namespace tarn::console::test {
namespace {

struct LineCase {
  const char* name;
  std::string keys;
  std::string line;
  std::string echo;
  // The end of the line counts as one more column: "PRINT 1" shows 7 characters and ends at 8.
  int column;  // outputColumn after the line (it started at 0)
};

// Command-level line input on a terminal without cursor addressing.
TEST(ConsoleLineInput, EditingKeysInDirectMode) {
  // Literals are split after a hex escape wherever the next character is a hex digit: "\x08"
  // followed directly by C would be read as the single escape \x08C. In the last case the control
  // key is stored as two characters, a backslash and the letter 0x40 above it (0x07 + 0x40 is
  // 'G'), so the column is 3 + 1. A control key typed first is only echoed and takes no column.
  const LineCase cases[] = {
      {"plain", "PRINT 1\r", "PRINT 1", "PRINT 1", 8},
      {"line feed ends", "AB\nCD", "AB", "AB", 3},
      {"erase",
       "AB\x08"
       "C\r",
       "AC",
       "AB\x08 \x08"
       "C",
       3},
      {"delete erases", "AB\x7f\r", "A", "AB\x08 \x08", 2},
      {"erase on empty", "\x08\x08X\r", "X", "X", 2},
      {"cancel",
       "AB\x18"
       "CD\r",
       "CD", "AB\r\nCD", 3},
      {"control first acts",
       "\x07"
       "AB\r",
       "AB",
       "\x07"
       "AB",
       3},
      {"control after text", "A\x07\r", "A\\G", "A\\G", 4},
  };
  for (const LineCase& c : cases) {
    ConsoleRig rig;
    rig.console.Type(c.keys);
    ReadLine(*rig.in);
    EXPECT_EQ(rig.Line(), c.line) << c.name;
    EXPECT_EQ(rig.console.Output(), c.echo) << c.name;
    EXPECT_EQ(rig.in->con.outputColumn, c.column) << c.name;
  }
}

TEST(ConsoleLineInput, EraseUsesTheConfiguredEcho) {
  ConsoleRig rig;
  rig.in->SetConfigByte(cfg::kBackspaceEcho, 0x15);
  // The configured byte goes out on both sides of the blank, in place of the 0x08 seen in the
  // erase cases above.
  rig.console.Type("AB\x08\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.console.Output(), "AB\x15 \x15");
}

TEST(ConsoleLineInput, LineHoldsAtMost233Characters) {
  ConsoleRig rig;
  rig.console.Type(std::string(240, 'x') + "\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), std::string(233, 'x'));
  EXPECT_EQ(rig.console.Output(), std::string(233, 'x'));  // the rest is not echoed
  // The carriage return that ends the line comes right behind the 233 characters kept; the other 7
  // typed are lost.
  EXPECT_EQ(rig.in->image.Byte(machine::kLineBuffer + 233), 0x0D);
}

TEST(ConsoleLineInput, EndColumnCountsFromTheStartColumn) {
  ConsoleRig rig;
  PutText(*rig.in, "? ");
  rig.console.Type("ABC\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.in->con.inputStartColumn, 2);
  // 2 for the prompt, 3 for the text and 1 for the end of the line.
  EXPECT_EQ(rig.in->con.outputColumn, 6);
}

TEST(ConsoleLineInput, RefusedControlKeysAreDroppedButRemembered) {
  ConsoleRig rig;
  rig.in->con.controlKeysAccepted = 0;
  rig.console.Type(
      "A\x01"
      "B\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), "AB");
  // The key is missing from the line, yet a caller can still learn from this field which one was
  // typed.
  EXPECT_EQ(rig.in->con.lastControlKey, 0x01);
}

// Outside direct mode a control key after text stays one byte in the line instead of becoming a
// backslash and a letter. The echo setting changes only what is shown, never what is stored.
TEST(ConsoleLineInput, ProgramInputTakesControlKeysAsTheyAre) {
  for (const bool echoed : {true, false}) {
    ConsoleRig rig;
    rig.in->exec.directMode = false;
    rig.in->con.controlKeysEchoed = echoed ? 0xFF : 0;
    rig.console.Type(
        "A\x01"
        "B\r");
    ReadLine(*rig.in);
    EXPECT_EQ(rig.Line(),
              "A\x01"
              "B");
    EXPECT_EQ(rig.console.Output(), echoed ? "A\x01"
                                             "B"
                                           : "AB");
  }
}

TEST(ConsoleLineInput, AutoOffersItsNumber) {
  ConsoleRig rig;
  rig.in->con.autoNumbering = true;
  rig.in->con.autoNextNumber = 100;
  rig.in->con.autoStep = 5;
  rig.console.Type("REM\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), "100 REM");
  EXPECT_EQ(rig.console.TakeOutput(), "100 REM");
  EXPECT_EQ(rig.in->con.autoNextNumber, 105);

  // Erasing the offered number and once more offers the next one.
  rig.in->con.outputColumn = 0;
  // The offer is now "105 ", four characters long. Four erasures empty the line, and the fifth
  // moves on to 110, leaving 115 as the next number.
  rig.console.Type("\x08\x08\x08\x08\x08\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), "110 ");
  EXPECT_EQ(rig.in->con.autoNextNumber, 115);
}

TEST(ConsoleLineInput, BreakDuringLineInputTurnsAutoOff) {
  ConsoleRig rig;
  rig.in->con.autoNumbering = true;
  // No carriage return is needed, since the break leaves ReadLine by an exception. The 10 in the
  // output is the number AUTO offers when the test sets none.
  rig.console.Type("AB\x03");
  EXPECT_THROW(ReadLine(*rig.in), machine::ControlTransfer);
  EXPECT_FALSE(rig.in->con.autoNumbering);
  EXPECT_EQ(rig.console.Output(), "10 AB\\\r\n");
}

struct LimitCase {
  const char* name;
  int maxLength;
  bool raw;
  std::uint16_t timeLimit;
  std::string keys;
  std::string line;
  std::size_t keysLeft;
  // The limit less the characters taken, so 5 with "AB" leaves 3. A limit of 0 counts down from
  // 256 and leaves 254.
  int lengthLeft;
};

// INPUT's length, raw and time options, for one input.
TEST(ConsoleLineInput, InputLimits) {
  const LimitCase cases[] = {
      {"length ends it", 5, false, 0, "ABCDEFG", "ABCDE", 2, 0},
      {"shorter line", 5, false, 0, "AB\r", "AB", 0, 3},
      {"raw takes any key but CR", 1, true, 0, "\r\x08", "\x08", 0, 0},
      {"raw keeps erasers", 3, true, 0, "A\x18\n", "A\x18\n", 0, 0},
      {"no length", 0, false, 0, "AB\r", "AB", 0, 254},
      {"time left", 0, false, 30, "AB\r", "AB", 0, 254},
  };
  for (const LimitCase& c : cases) {
    ConsoleRig rig;
    rig.in->exec.directMode = false;
    rig.in->con.inputMaxLength = static_cast<std::uint8_t>(c.maxLength);
    rig.in->con.inputRaw = c.raw;
    rig.in->con.inputTimeLimit = c.timeLimit;
    // A carriage return in raw mode is passed over without using up length, which is why a limit
    // of 1 still gets the 0x08 behind it.
    rig.console.Type(c.keys);
    ReadLine(*rig.in);
    EXPECT_EQ(rig.Line(), c.line) << c.name;
    EXPECT_EQ(rig.console.KeysLeft(), c.keysLeft) << c.name;
    EXPECT_EQ(rig.in->con.lengthLeft, c.lengthLeft) << c.name;
    EXPECT_EQ(rig.in->con.timeLeft, c.timeLimit) << c.name;
    // The options hold for one input only: ReadLine clears them, and the remaining time is found
    // in timeLeft.
    EXPECT_EQ(rig.in->con.inputMaxLength, 0) << c.name;
    EXPECT_EQ(rig.in->con.inputTimeLimit, 0) << c.name;
    EXPECT_FALSE(rig.in->con.inputRaw) << c.name;
  }
}

TEST(ConsoleLineInput, TimeLimitEndsTheLineKeepingWhatWasTyped) {
  ConsoleRig rig;
  // Keeps the input open once the typed keys are used up; otherwise the wait would leave the
  // interpreter before the limit of 2 units of 3 polls could run out.
  rig.console.inputOpen = true;
  rig.in->exec.directMode = false;
  rig.in->SetConfigWord(cfg::kPollsPerUnit, 3);
  rig.in->con.inputTimeLimit = 2;
  rig.console.Type("AB");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), "AB");
  EXPECT_EQ(rig.in->con.timeLeft, 0);
}

// On the PC the erase is the screen's own: cursor left and a blank.
TEST(ConsoleLineInput, PcEraseBlanksTheCell) {
  ConsoleRig rig(machine::kTerminalPc);
  TerminalInit(*rig.in);
  rig.console.Type("AB\x08\r");
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), "A");
  EXPECT_EQ(rig.in->memory.Read(0xB800, 0), 'A');
  // A screen cell takes two bytes, character first, so offset 2 is the second cell, where the B
  // stood.
  EXPECT_EQ(rig.in->memory.Read(0xB800, 2), ' ');
  EXPECT_EQ(rig.in->ConfigByte(cfg::kCursorColumn), 1);
  EXPECT_EQ(rig.in->con.outputColumn, 2);
}

// The offsets are the PC's scan codes for these keys.
constexpr int kLeft = platform::kNamedKeyBase + 0x4B;
constexpr int kUp = platform::kNamedKeyBase + 0x48;
constexpr int kDown = platform::kNamedKeyBase + 0x50;
constexpr int kHome = platform::kNamedKeyBase + 0x47;
constexpr int kDeleteKey = platform::kNamedKeyBase + 0x53;

void TypeKeys(ConsoleRig& rig, std::initializer_list<int> keys) {
  for (const int k : keys) rig.console.TypeKey(k);
}

// A terminal's keys in plain line input: the Esc key is the ESC typed, the
// others are no part of the line.
TEST(ConsoleLineInput, TerminalKeysInPlainLineInput) {
  ConsoleRig rig;
  TypeKeys(rig, {'A', 'B', kLeft, kUp, 'C', platform::kNamedEscape, '\r'});
  ReadLine(*rig.in);
  EXPECT_EQ(rig.Line(), "ABC\\[");
  EXPECT_EQ(rig.console.Output(), "ABC\\[");
}

// The ready prompt at an ANSI terminal: the line the command level gets is
// the edited one; Up and Down walk through the lines given before, and the
// line being typed comes back after the newest.
TEST(ConsoleLineInput, CommandHistoryAndEditing) {
  ConsoleRig rig;
  rig.ConfigureAnsi();
  rig.in->term.cursorAddressing = true;
  rig.console.terminal = true;
  ASSERT_TRUE(LineEditingApplies(*rig.in));
  struct Step {
    std::initializer_list<int> keys;
    std::string line;
  };
  const Step steps[] = {
      {{'P', 'R', '1', '\r'}, "PR1"},
      {{'A', 'C', kLeft, 'B', kHome, 'X', '\r'}, "XABC"},
      {{kUp, '\r'}, "XABC"},                         // the same line is kept once
      {{kUp, kUp, '\r'}, "PR1"},                     // two back
      {{kUp, kUp, kUp, kDown, '\r'}, "XABC"},        // no further back than the oldest
      {{'Q', kUp, kDown, '\r'}, "Q"},                // the line being typed comes back
      {{kUp, kHome, kDeleteKey, '\x7f', '\r'}, ""},  // delete and backspace, at the start
      {{'Z', 0x07, '\r'}, "Z\\G"},                   // a control key after text
  };
  // All steps share one rig, because each relies on the lines given by those before it. In the
  // step that ends empty, Up recalls "Q", Home and Delete remove it, and the backspace finds
  // nothing to erase.
  for (const Step& s : steps) {
    TypeKeys(rig, s.keys);
    ReadCommandLine(*rig.in);
    EXPECT_EQ(rig.Line(), s.line);
  }
}

TEST(ConsoleLineInput, NoHistoryWhereItDoesNotApply) {
  ConsoleRig rig;
  rig.ConfigureAnsi();
  rig.in->term.cursorAddressing = true;
  rig.console.terminal = true;
  rig.in->options.lineHistory = false;
  // Each condition is broken alone and then restored, so a refusal can only come from the one just
  // changed. The EXPECT_TRUE further down confirms that the restored state applies again before
  // the terminal type is changed.
  EXPECT_FALSE(LineEditingApplies(*rig.in));
  rig.in->options.lineHistory = true;
  rig.console.terminal = false;  // a pipe
  EXPECT_FALSE(LineEditingApplies(*rig.in));
  rig.console.terminal = true;
  rig.in->con.autoNumbering = true;
  EXPECT_FALSE(LineEditingApplies(*rig.in));
  rig.in->con.autoNumbering = false;
  rig.in->options.batch = true;
  EXPECT_FALSE(LineEditingApplies(*rig.in));
  rig.in->options.batch = false;
  EXPECT_TRUE(LineEditingApplies(*rig.in));
  rig.in->SetConfigByte(cfg::kTerminalType, 'D');
  EXPECT_FALSE(LineEditingApplies(*rig.in));
}

}  // namespace
}  // namespace tarn::console::test
