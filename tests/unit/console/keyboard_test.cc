#include "console/keyboard.h"

#include <gtest/gtest.h>

#include "console/output.h"
#include "machine/control_transfer.h"
#include "startup/shutdown.h"
#include "tests/unit/console/test_support.h"

namespace tarn::console::test {
namespace {

TEST(ConsoleKeyboard, ReadKeyTurnsDeleteIntoBackspaceAndSkipsExtendedPrefix) {
  ConsoleRig rig;
  rig.console.Type("\x7f");
  rig.console.TypeByte(0);
  rig.console.Type("Hq");
  EXPECT_EQ(ReadKey(*rig.in), 0x08);
  EXPECT_EQ(ReadKey(*rig.in), 'H');  // an arrow key arrives as its scan code
  EXPECT_EQ(ReadKey(*rig.in), 'q');
}

// On a pipe the polled checks see only the break and pause keys, so the
// lines typed ahead stay for the reads; at a keyboard every key is seen.
TEST(ConsoleKeyboard, PolledChecksOnAPipeSeeOnlyBreakKeys) {
  ConsoleRig rig;
  rig.console.Type("A");
  EXPECT_FALSE(KeyReady(*rig.in, /*breakKeysOnly=*/true));
  EXPECT_TRUE(KeyReady(*rig.in));
  EXPECT_EQ(rig.in->con.keyLookahead, 'A');
  EXPECT_TRUE(KeyReady(*rig.in, true));  // already fetched: it waits
  EXPECT_EQ(ReadKey(*rig.in), 'A');
  EXPECT_EQ(rig.in->con.keyLookahead, 0);

  ConsoleRig keyboard;
  keyboard.console.terminal = true;
  keyboard.console.Type("A");
  EXPECT_TRUE(KeyReady(*keyboard.in, true));
}

TEST(ConsoleKeyboard, PollKeyboardKeepsTheTypedKey) {
  ConsoleRig rig;
  rig.console.terminal = true;
  rig.in->con.lastTypedKey = 'Q';
  PollKeyboard(*rig.in);
  EXPECT_EQ(rig.in->con.lastTypedKey, 0);
  rig.console.Type("k");
  PollKeyboard(*rig.in);
  EXPECT_EQ(rig.in->con.lastTypedKey, 'k');
}

struct PauseCase {
  std::string keys;
  int result;
  std::size_t keysLeft;
};

TEST(ConsoleKeyboard, PauseKeyPassesOnTheKeyThatEndsIt) {
  const PauseCase cases[] = {
      {"x", 'x', 0},
      {"\x13y", 'y', 0},
      {"\x13\x13z", 0x13, 1},  // a second Ctrl-S ends the pause and is an ordinary key
  };
  for (const PauseCase& c : cases) {
    ConsoleRig rig;
    rig.console.Type(c.keys);
    EXPECT_EQ(FilterPauseBreak(*rig.in, ReadKey(*rig.in)), c.result) << c.keys;
    EXPECT_EQ(rig.console.KeysLeft(), c.keysLeft) << c.keys;
  }
}

TEST(ConsoleKeyboard, IgnoredBreakLeavesOnlyBreakSeen) {
  ConsoleRig rig;
  rig.in->con.breakEnabled = 0;
  EXPECT_EQ(FilterPauseBreak(*rig.in, kCtrlC), kIgnoredBreak);
  EXPECT_EQ(rig.in->con.breakSeen, 0xFF);
  EXPECT_EQ(rig.console.Output(), "");
}

TEST(ConsoleKeyboard, StripKeyBit7MakesA83hABreak) {
  ConsoleRig rig;
  rig.in->con.breakEnabled = 0;
  EXPECT_EQ(FilterPauseBreak(*rig.in, 0x83), 0x83);
  rig.in->SetConfigByte(cfg::kStripKeyBit7, 0xFF);
  EXPECT_EQ(FilterPauseBreak(*rig.in, 0x83), kIgnoredBreak);
  EXPECT_EQ(FilterPauseBreak(*rig.in, 0xC1), 'A');
}

// In direct mode a break prints a backslash and a new line, turns AUTO off
// and goes back to the command level.
TEST(ConsoleKeyboard, BreakInDirectModeReturnsToCommandLevel) {
  ConsoleRig rig;
  rig.in->con.autoNumbering = true;
  rig.console.Type("\x13\x03");  // a pause, then the break in place of the next key
  PutChar(*rig.in, 'L');
  try {
    PollKeyboard(*rig.in);
    FAIL() << "the break returned";
  } catch (const machine::ControlTransfer& t) {
    EXPECT_EQ(t.target, machine::Resume::CommandLevel);
  }
  EXPECT_EQ(rig.console.Output(), "L\\\r\n");
  EXPECT_FALSE(rig.in->con.autoNumbering);
  EXPECT_EQ(rig.in->con.breakSeen, 0xFF);
}

// The time limit counts pollsPerUnit polls per unit and gives up with a CR.
TEST(ConsoleKeyboard, TimedWaitCountsUnitsOfPolls) {
  ConsoleRig rig;
  rig.console.inputOpen = true;
  rig.in->exec.directMode = false;
  rig.in->SetConfigWord(cfg::kPollsPerUnit, 4);
  rig.in->con.inputTimeLimit = 3;
  EXPECT_EQ(WaitKeyTimed(*rig.in), 0x0D);
  EXPECT_EQ(rig.in->con.inputTimeLimit, 0);
  EXPECT_EQ(rig.console.paceCalls, 12);

  // A key typed during the second unit ends the wait with two units left.
  ConsoleRig typed;
  typed.in->exec.directMode = false;
  typed.in->SetConfigWord(cfg::kPollsPerUnit, 4);
  typed.in->con.inputTimeLimit = 3;
  typed.console.keysHiddenForPolls = 6;
  typed.console.Type("A");
  EXPECT_EQ(WaitKeyTimed(*typed.in), 'A');
  EXPECT_EQ(typed.in->con.inputTimeLimit, 2);
}

TEST(ConsoleKeyboard, WaitGoesOnAfterAnIgnoredBreak) {
  ConsoleRig rig;
  rig.in->con.breakEnabled = 0;
  rig.console.Type("\x03Z");
  EXPECT_EQ(WaitKeyTimed(*rig.in), 'Z');
  EXPECT_EQ(rig.in->con.breakSeen, 0xFF);
}

// A wait with the input exhausted leaves as BYE does, a wait with a time
// limit too (the limit would only end input after input, for ever); typed
// keys are read first.
TEST(ConsoleKeyboard, EndOfInputLeaves) {
  ConsoleRig rig;
  try {
    ReadKey(*rig.in);
    FAIL() << "ReadKey returned";
  } catch (const startup::LeaveProcess& leave) {
    EXPECT_EQ(leave.exitStatus, 0);
  }
  EXPECT_EQ(rig.console.Output(), "\r\n\r\n");

  ConsoleRig timed;
  timed.in->exec.directMode = false;
  timed.in->SetConfigWord(cfg::kPollsPerUnit, 2);
  timed.in->con.inputTimeLimit = 2;
  timed.console.Type("Q");
  EXPECT_EQ(WaitKeyTimed(*timed.in), 'Q');
  timed.in->con.inputTimeLimit = 2;
  try {
    WaitKeyTimed(*timed.in);
    FAIL() << "the timed wait returned";
  } catch (const startup::LeaveProcess& leave) {
    EXPECT_EQ(leave.exitStatus, 0);
  }
  EXPECT_EQ(timed.console.paceCalls, 0);
  EXPECT_EQ(timed.in->con.inputTimeLimit, 2);
}

TEST(ConsoleKeyboard, TerminationSignalLeavesFromPollsAndWaits) {
  ConsoleRig polled;
  polled.console.terminationSignal = 15;
  try {
    PollKeyboard(*polled.in);
    FAIL() << "the poll returned";
  } catch (const startup::LeaveProcess& leave) {
    EXPECT_EQ(leave.exitStatus, 128 + 15);
  }
  ConsoleRig waiting;
  waiting.console.Type("A");
  waiting.console.terminationSignal = 1;
  EXPECT_THROW(ReadKey(*waiting.in), startup::LeaveProcess);
}

}  // namespace
}  // namespace tarn::console::test
