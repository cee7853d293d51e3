// The run loop's look at the console device: where a key that comes in
// while a program runs is acted on, and that the requests to look that
// turn out to find nothing leave the poll schedule (one poll of the device
// every 64 statements) as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "exec/run_loop.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/control_transfer.h"
#include "machine/interpreter.h"
#include "platform/fake_devices.h"
#include "program/store.h"
#include "program/tokenizer.h"
#include "startup/shutdown.h"
#include "tests/support/test_machine.h"

namespace tarn::exec::testing {
namespace {

using platform::Position;
using tarn::testing::TestMachine;

// A console whose keys come in from the host at a given poll of the device
// (counting every poll): until then it holds none, as a pipe or a terminal
// whose bytes nobody has read yet.  The run loop's polls are the ones that
// ask for break keys only.
class ArrivingConsole : public platform::FakeConsole {
 public:
  int PollKey(bool breakKeysOnly) override {
    if (++polls == arrivalPoll) Type(arriving);
    if (breakKeysOnly) ++runLoopPolls;
    return FakeConsole::PollKey(breakKeysOnly);
  }

  std::string arriving;
  int arrivalPoll = 0;
  int polls = 0;
  int runLoopPolls = 0;
};

// An interpreter on an ArrivingConsole that runs a program as RUN does.
struct LoopRig {
  explicit LoopRig(bool terminal = false) { console.terminal = terminal; }

  void Program(const std::vector<std::string_view>& lines) {
    for (const std::string_view l : lines) {
      m.Type(l);
      program::Tokenize(m.in);
      program::InsertLine(m.in);
    }
    expr::ResetVariableArea(m.in);
    machine::ResetControlStack(m.in);
    m.in.exec.directMode = false;
    m.in.exec.statementTerminator = machine::kCR;
    m.in.exec.textPointer = program::RecordText(m.in.ProgramStart());
  }

  // Runs the program until it ends or a break stops it (the command level
  // that the stop waits at then finds the input at its end); its output.
  std::string Run() {
    try {
      RunLoop(m.in);
    } catch (const machine::ControlTransfer&) {
    } catch (const startup::LeaveProcess&) {
    }
    return console.TakeOutput();
  }

  // What PRINT shows for a direct statement's expression, without the
  // spaces and line ends around it.
  std::string Print(std::string_view expression) {
    m.Type("PRINT " + std::string(expression));
    program::Tokenize(m.in);
    m.in.exec.directMode = true;
    m.in.exec.statementTerminator = machine::kCR;
    m.in.exec.textPointer = program::RecordText(machine::kLineRecord);
    ExecuteStatement(m.in);
    const std::string out = console.TakeOutput();
    const std::size_t first = out.find_first_not_of(" \r\n");
    const std::size_t last = out.find_last_not_of(" \r\n");
    return first == std::string::npos ? "" : out.substr(first, last - first + 1);
  }

  ArrivingConsole console;
  TestMachine m{TestMachine::Block::kDelivered, {&console}};
};

// Two statements an iteration, K counting the iterations begun: a break
// before the statement numbered s (from 1) stops line 10 with K = (s - 1) / 2
// when s is odd, line 20 with K = s / 2 when it is even.
const std::vector<std::string_view> kCountingLoop = {"10 K = K + 1", "20 IF K < 1000 THEN 10",
                                                     "30 PRINT \"END\""};

struct ArrivalCase {
  const char* name;
  bool terminal;
  const char* keys;
  int arrivalPoll;
  const char* stop;  // the line the break stops, or "" when the program ends
  const char* k;     // K as PRINT shows it then
};

// The run loop polls the device before the first statement and before every
// 64th after it (statements 1, 65, 129...).  A key that comes in with a
// poll is taken by that poll; a break key still held after it stops the
// program at the very next statement.
TEST(RunLoopWatch, AKeyThatComesInActsWhereThePollsTakeIt) {
  const ArrivalCase cases[] = {
      {"a break at the first poll", false, "\x03", 1, "10", "0"},
      {"a break in a pipe at the third poll", false, "\x03", 3, "10", "64"},
      {"a break at a terminal at the third poll", true, "\x03", 3, "10", "64"},
      {"a break behind a key at a terminal", true, "A\x03", 3, "20", "65"},
      {"a break behind a key in a pipe, held for the reads", false, "A\x03", 3, "", "1000"},
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoopRig rig(c.terminal);
    rig.Program(kCountingLoop);
    rig.console.arriving = c.keys;
    rig.console.arrivalPoll = c.arrivalPoll;
    const std::string out = rig.Run();
    if (*c.stop == 0) {
      EXPECT_NE(out.find("END"), std::string::npos) << out;
      EXPECT_EQ(out.find("STOP"), std::string::npos) << out;
    } else {
      const std::size_t stop = out.find("STOP");
      ASSERT_NE(stop, std::string::npos) << out;
      EXPECT_NE(out.find(std::string(c.stop), stop), std::string::npos) << out;
    }
    EXPECT_EQ(rig.Print("K"), c.k);
  }
}

// A key typed after a run, as when it comes with the line that starts the
// next one, stops that run before its first statement, wherever the count
// of statements to the next poll stood.
TEST(RunLoopWatch, AKeyTypedBetweenRunsStopsTheFirstStatement) {
  LoopRig rig;
  rig.Program({"10 FOR I = 1 TO 40 : NEXT I", "20 PRINT \"END\""});
  ASSERT_EQ(rig.Run(), "END\r\n");
  const int polls = rig.console.runLoopPolls;
  rig.console.Type("\x03");
  rig.Program({"10 FOR I = 1 TO 40 : NEXT I", "20 PRINT \"END\""});
  const std::string out = rig.Run();
  EXPECT_EQ(out.find("END"), std::string::npos) << out;
  EXPECT_NE(out.find("STOP"), std::string::npos) << out;
  EXPECT_EQ(rig.console.runLoopPolls, polls + 1);
  EXPECT_EQ(rig.Print("I"), "0");
}

// A key that a read between statements keeps for later (as a machine-code
// routine's peek at the keyboard does) is taken by the run loop before the
// very next statement, as the keys typed while a program runs are, though
// no poll is due and the device holds no more keys.
TEST(RunLoopWatch, AKeyKeptByAReadIsTakenBeforeTheNextStatement) {
  LoopRig rig;
  rig.Program({"10 FOR I = 1 TO 40 : NEXT I"});
  rig.Run();
  rig.console.Type("Q");
  rig.m.in.exec.statementWatch = 20;  // the device's mark taken: no poll due
  ASSERT_TRUE(console::KeyReady(rig.m.in));
  ASSERT_EQ(rig.m.in.con.keyLookahead, 'Q');
  rig.Program({"10 A = 1"});
  rig.Run();
  EXPECT_EQ(rig.m.in.con.keyLookahead, 0);
  EXPECT_EQ(rig.m.in.con.lastTypedKey, 'Q');
}

struct QuietCase {
  const char* name;
  bool terminal;
  std::vector<std::string_view> program;
  int statements;    // that the run loop runs
  const char* keys;  // come in at the fifth poll
  const char* key;   // K$ when the keys came, or null for TRACE's marks
};

// A request to look that finds nothing waiting (a key read inside a
// statement or taken by a poll, TRACE switched on) polls nothing more: the
// run loop polls before the first statement and every 64th after it, as
// when nothing came.
TEST(RunLoopWatch, RequestsThatFindNothingKeepThePollSchedule) {
  const QuietCase cases[] = {
      {"a key read by INPUT(0)",
       true,
       {"10 FOR I = 1 TO 300 : A$ = INPUT(0) : IF A$ <> \"\" THEN K$ = A$", "20 NEXT I"},
       1 + 300 * 3,
       "Q",
       "Q"},
      {"a key taken by the run loop's poll",
       true,
       {"10 FOR I = 1 TO 300 : A = 0 : NEXT I"},
       1 + 300 * 2,
       "Q",
       ""},
      {"TRACE switched on and off",
       false,
       {"10 FOR I = 1 TO 300 : TRACE ON : TRACE OFF : NEXT I"},
       1 + 300 * 3,
       "",
       nullptr},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool typed : {false, true}) {
      LoopRig rig(c.terminal);
      rig.Program(c.program);
      if (typed) {
        rig.console.arriving = c.keys;
        rig.console.arrivalPoll = 5;
      }
      const std::string out = rig.Run();
      EXPECT_EQ(rig.console.runLoopPolls, 1 + (c.statements - 1) / 64) << "typed " << typed;
      EXPECT_EQ(rig.console.KeysLeft(), 0u);
      if (c.key != nullptr) {
        EXPECT_EQ(out, "");
        EXPECT_EQ(rig.Print("K$"), typed ? c.key : "");
      } else {
        // A mark before each TRACE OFF.
        std::string marks;
        for (int i = 0; i < 300; ++i) marks += "[10]";
        EXPECT_EQ(out, marks);
      }
    }
  }
}

// The device marks the word it was given each time it comes to hold a key,
// at once when it holds one already, and no more once told to stop.
TEST(RunLoopWatch, TheDeviceMarksTheWordItWasGiven) {
  platform::FakeConsole console;
  std::int32_t word = 7;
  console.MarkBufferedKeysIn(&word);
  EXPECT_EQ(word, 7);
  console.Type("x");
  EXPECT_EQ(word, 7 | platform::ConsoleDevice::kKeyBufferedMark);
  word = 3;
  EXPECT_EQ(console.WaitKey(), 'x');
  EXPECT_EQ(word, 3);  // holds none now
  console.Type("yz");
  word = 3;
  EXPECT_EQ(console.WaitKey(), 'y');
  EXPECT_EQ(word, 3 | platform::ConsoleDevice::kKeyBufferedMark);  // z is still held

  std::int32_t other = 1;
  console.MarkBufferedKeysIn(&other);
  EXPECT_EQ(other, 1 | platform::ConsoleDevice::kKeyBufferedMark);
  console.StopMarking(&word);  // not the word marked: changes nothing
  console.StopMarking(&other);
  other = 1;
  console.Type("w");
  EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace tarn::exec::testing
