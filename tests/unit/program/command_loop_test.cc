// The command loop and LIST on a fake console: typed keys in, the display
// out, until the typed keys run out (which leaves as BYE does).
#include "program/command_loop.h"

#include <string>

#include "expr/variables.h"
#include "machine/control_transfer.h"
#include "platform/fake_devices.h"
#include "program/commands.h"
#include "startup/shutdown.h"
#include "tests/unit/program/test_support.h"

namespace tarn::program::testing {
namespace {

class CommandLoopTest : public ::testing::Test {
 protected:
  CommandLoopTest() { in.SetConfigByte(machine::cfg::kTerminalType, 'D'); }

  // Runs the command loop on `keys` until they run out; returns the display.
  std::string Session(std::string_view keys) {
    console.Type(keys);
    try {
      CommandLoop(in);
    } catch (const startup::LeaveProcess&) {
    }
    return console.TakeOutput();
  }

  void Enter(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      in.image.SetByte(static_cast<platform::Position>(machine::kLineBuffer + i),
                       static_cast<std::uint8_t>(line[i]));
    }
    in.image.SetByte(static_cast<platform::Position>(machine::kLineBuffer + line.size()), 0x0D);
    Tokenize(in);
    InsertLine(in);
  }

  tarn::testing::TestMachine rig;
  platform::FakeConsole& console = rig.console;
  platform::FakePrinter& printer = rig.printer;
  machine::Interpreter& in = rig.in;
};

// A stored line overwrites the variables: the next direct line clears them
// first, even when an error came in between.
TEST_F(CommandLoopTest, StoredLineClearsVariablesAcrossAnError) {
  const std::string out = Session("A=5\nPRINT A\n10 X=1\n99999 X\nPRINT A\n");
  EXPECT_EQ(out,
            "A=5\r\nPRINT A\r\n 5\r\n10 X=1\r\n99999 X\r\n ERROR\r\nPRINT A\r\n 0\r\n\r\n\r\n");
  EXPECT_FALSE(in.prog.programChanged);
}

TEST_F(CommandLoopTest, EmptyLineAndOneStatementPerLine) {
  EXPECT_EQ(Session("\nPRINT 1:PRINT 2\n*\n"),
            "\r\nPRINT 1:PRINT 2\r\n 1\r\n ERROR\r\n*\r\n ERROR\r\n\r\n\r\n");
}

TEST_F(CommandLoopTest, CtrlCEndsAListing) {
  Enter("10 PRINT 1");
  Enter("20 PRINT 2");
  const std::string out = Session("LIST\n\x03");
  EXPECT_EQ(out, "LIST\r\n\r\n   10 PRINT 1\\\r\n\r\n\r\n");
}

// Ctrl-S halts the listing; the key that ends the pause is not used.
TEST_F(CommandLoopTest, CtrlSPausesAListing) {
  Enter("10 PRINT 1");
  Enter("20 PRINT 2");
  const std::string out = Session("LIST\n\x13Q");
  EXPECT_EQ(out, "LIST\r\n\r\n   10 PRINT 1\r\n   20 PRINT 2\r\n\r\n\r\n");
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// LLIST sends the listing to the printer; only its last new line goes to
// the screen, and an error in its range is reported on the screen.
TEST_F(CommandLoopTest, LlistGoesToThePrinter) {
  Enter("10 FOR I=1 TO 2:NEXT I");
  Enter("20 END");
  const std::string out = Session("LLIST\nLLIST 30\n");
  EXPECT_EQ(out, "LLIST\r\nLLIST 30\r\n ERROR\r\n\r\n\r\n");
  EXPECT_EQ(printer.output, "\r\n\r\n   10 FOR I=1 TO 2: NEXT I\r\n   20 END \r\n");
  EXPECT_FALSE(in.con.printerOutput);
}

// A FOR line stands at the level outside its loop, the body two columns in.
TEST_F(CommandLoopTest, ListIndentsLoopBodies) {
  Enter("10 FOR I=1 TO 2");
  Enter("20 FOR J=1 TO 2");
  Enter("30 PRINT I*J");
  Enter("40 NEXT J:NEXT I");
  Enter("50 END");
  EXPECT_EQ(Session("LIST\n"),
            "LIST\r\n\r\n"
            "   10 FOR I=1 TO 2\r\n"
            "   20   FOR J=1 TO 2\r\n"
            "   30     PRINT I*J\r\n"
            "   40 NEXT J: NEXT I\r\n"
            "   50 END \r\n"
            "\r\n\r\n");
}

TEST_F(CommandLoopTest, ReadyPrompt) {
  ShowReadyPrompt(in);
  EXPECT_EQ(console.TakeOutput(), "");
  in.con.outputColumn = 3;
  in.con.printerOutput = true;
  ShowReadyPrompt(in);
  EXPECT_EQ(console.TakeOutput(), "\r\n");
  EXPECT_FALSE(in.con.printerOutput);
  EXPECT_EQ(in.term.textAttribute, 7);
  in.exec.contAllowed = true;
  EXPECT_THROW(ReturnToReady(in), machine::ControlTransfer);
  EXPECT_FALSE(in.exec.contAllowed);
}

}  // namespace
}  // namespace tarn::program::testing
