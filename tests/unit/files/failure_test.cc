// Host failures on the channels and the program files: each reaches the
// program as its DOS failure, no host file stays open, nothing written
// before is lost, a failed SAVE leaves the old file, a failed CHAIN gives
// the memory back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/channels.h"
#include "files/program_files.h"
#include "machine/control_transfer.h"
#include "tests/unit/exec/statement_test_support.h"
#include "tests/unit/files/test_support.h"

namespace tarn::files {
namespace {

using exec::testing::StatementMachine;
using testing::FaultyDisk;
using testing::ScratchFolder;
namespace err = machine::err;
namespace dos = platform::dos;

// Sets a fault on the disk, runs BASIC statements or direct commands against it, then checks the
// error code, the host files and the count of files still open. Statement hands back the error
// code directly, while Command goes through Try, which sorts the ending into this struct: an
// error, a transfer, or neither when the handler simply returned. A fault strikes once, so a test
// sets it again before the next failure it wants, and the statement after a failure meets a
// working disk.
struct Outcome {
  std::optional<machine::ErrorCode> error;
  bool transferred = false;  // left for the ready state or a run
};

template <typename F>
Outcome Try(F&& f) {
  Outcome o;
  try {
    f();
  } catch (const machine::BasicError& e) {
    o.error = e.code;
  } catch (const machine::ControlTransfer&) {
    // Not a failure: a SAVE that succeeds ends by throwing this, so it must not be taken for an
    // error.
    o.transferred = true;
  }
  return o;
}

class FilesFailureTest : public ::testing::Test {
 protected:
  FilesFailureTest() {
    m_.in.devices.disk = &disk_;
    // The number is laid over the five blanks, and the quote ends the text without being printed:
    // code 1 gives 13 + 5 = 18 characters.
    m_.SetMessage(machine::msg::kDosFailurePrefix, "DOS ERROR NO.     \"");
    MarkAllChannelsFree(m_.in);
  }

  // A direct command: its text after the command token, as typed.
  Outcome Command(const std::string& line, void (*handler)(machine::Interpreter&)) {
    m_.Prepare(line, true);
    // The handler expects to start on its argument, so the command token is stepped over here.
    ++m_.in.exec.textPointer;
    return Try([&] { handler(m_.in); });
  }
  std::optional<machine::ErrorCode> Statement(const std::string& s) { return m_.RunInProgram(s); }

  // The order of these members matters: disk_ is built from the folder's path and m_ keeps a bare
  // pointer to disk_. Destruction runs backwards, so the machine goes first and the folder last.
  ScratchFolder folder_;
  FaultyDisk disk_{platform::OpenHostDisk('C', {{'C', folder_.path()}})};
  StatementMachine m_;
};

TEST_F(FilesFailureTest, ADiskFullBlockIsMessage48AndError6UnlessTheTrapIsArmed) {
  ASSERT_EQ(Statement("FILE #1; \"X.DAT\""), std::nullopt);
  // 130 characters overfill a 128-byte block, so PRINT itself has to write. A short item would
  // wait in the buffer and meet the fault only at the close.
  const std::string item = "PRINT #1; \"" + std::string(130, 'A') + "\"";
  disk_.sequentialWrite = {0, dos::kDiskFull};
  // Output also empties what it returns, so this drops earlier text before the message is
  // compared.
  m_.Output();
  EXPECT_EQ(Statement(item), err::kDosFailure);
  EXPECT_EQ(m_.Output(), "DOS ERROR NO. 1   ");
  EXPECT_EQ(m_.in.con.outputColumn, 0);

  // Any armed trap will do. The error code stays the same, but the message is no longer printed.
  m_.in.exec.errorTrap = m_.in.ProgramStart();
  disk_.sequentialWrite = {0, dos::kWriteFault};
  EXPECT_EQ(Statement(item), err::kDosFailure);
  EXPECT_EQ(m_.Output(), "");
  CloseAllChannels(m_.in);
  EXPECT_EQ(disk_.OpenFiles(), 0u);
}

TEST_F(FilesFailureTest, WhatWasWrittenBeforeAFailureStaysInTheFile) {
  ASSERT_EQ(Statement("FILE #1; \"K.DAT\""), std::nullopt);
  ASSERT_EQ(Statement("PRINT #1; \"" + std::string(200, 'K') + "\""), std::nullopt);
  // The 200 K's and their CR LF make 202 bytes: one block of 128 goes out and 74 bytes wait in the
  // buffer. The failing write carries those 74, so they must survive it and reach the file at the
  // close.
  disk_.sequentialWrite = {0, dos::kDiskFull};
  EXPECT_EQ(Statement("PRINT #1; \"" + std::string(100, 'L') + "\""), err::kDosFailure);
  CloseAllChannels(m_.in);
  const std::string data = folder_.Read("K.DAT");
  ASSERT_GE(data.size(), 256u);
  EXPECT_EQ(data.substr(0, 200), std::string(200, 'K'));
  EXPECT_EQ(data.substr(200, 2), "\r\n");
}

TEST_F(FilesFailureTest, RandomBlockFailuresAre102And28) {
  ASSERT_EQ(Statement("FILE #1; \"R.DAT\", , , 20"), std::nullopt);
  disk_.randomRead = {0, dos::kReadFault};
  EXPECT_EQ(Statement("PRINT #1, 1; \"A\""), err::kRandomRead);
  disk_.randomWrite = {0, dos::kDiskFull};
  EXPECT_EQ(Statement("PRINT #1, 9; \"A\""), err::kRandomWrite) << "making the block fails";
  // Works because the fault is used up. "B" leaves its 20-byte record unfinished, which gives
  // CLOSE something to pad and write.
  EXPECT_EQ(Statement("PRINT #1, 2; \"B\""), std::nullopt);
  disk_.randomWrite = {0, dos::kDiskFull};
  EXPECT_EQ(Statement("CLOSE #1"), err::kRandomWrite) << "padding the record fails";
  EXPECT_EQ(EofFunction(m_.in, 1), 0) << "the channel is free all the same";
  EXPECT_EQ(disk_.OpenFiles(), 0u);
}

TEST_F(FilesFailureTest, ACloseThatFailsIs26AndIsNotTriedAgain) {
  ASSERT_EQ(Statement("FILE #1; \"C.DAT\""), std::nullopt);
  ASSERT_EQ(Statement("PRINT #1; \"X\""), std::nullopt);
  disk_.close = {0, dos::kFailed};
  EXPECT_EQ(Statement("CLOSE #1"), err::kCantClose);
  EXPECT_EQ(EofFunction(m_.in, 1), 0);
  // A channel still marked as in use would be closed again here and bring closeCalls to 2.
  CloseAllChannels(m_.in);
  EXPECT_EQ(disk_.closeCalls, 1);
  EXPECT_EQ(disk_.OpenFiles(), 0u);
  EXPECT_EQ(folder_.Read("C.DAT").substr(0, 4), "X\r\n\x1A") << "the last block was written";
}

TEST_F(FilesFailureTest, FileReportsACreateOrOpenThatFails) {
  disk_.create = {0, dos::kFailed};
  EXPECT_EQ(Statement("FILE #1; \"N.DAT\""), err::kCantCreate);
  // The file must exist, since FILE creates a missing one and would not reach the open fault.
  folder_.Write("E.DAT", "\x1A");
  disk_.open = {0, dos::kFailed};
  EXPECT_EQ(Statement("FILE #1; \"E.DAT\""), err::kCantOpen);
  EXPECT_EQ(EofFunction(m_.in, 1), 0);
  EXPECT_EQ(m_.in.files.openChannelCount, 0);
}

TEST_F(FilesFailureTest, ASaveThatFailsLeavesThePreviousFile) {
  ASSERT_EQ(m_.Program({"10 REM " + std::string(150, 'A'), "20 REM " + std::string(150, 'B')}),
            std::nullopt);
  folder_.Write("PROG.BAS", "old");
  // Two lines of over 150 bytes need three 128-byte blocks (384 bytes), so the save is broken off
  // with output still to come.
  disk_.sequentialWrite = {1, dos::kDiskFull};
  Outcome o = Command("SAVE PROG", SaveCommand);
  EXPECT_EQ(o.error, err::kDosFailure);
  EXPECT_EQ(folder_.Read("PROG.BAS"), "old");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"PROG.BAS"});
  disk_.close = {0, dos::kFailed};
  o = Command("SAVE PROG,T", SaveCommand);
  EXPECT_EQ(o.error, err::kDosFailure);
  EXPECT_EQ(folder_.Read("PROG.BAS"), "old");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"PROG.BAS"});
  EXPECT_EQ(disk_.OpenFiles(), 0u);
  o = Command("SAVE PROG", SaveCommand);
  EXPECT_TRUE(o.transferred);
  EXPECT_EQ(folder_.Read("PROG.BAS").size(), 384u);
}

TEST_F(FilesFailureTest, ALoadAbandonedByAnErrorLeavesNoFileOpen) {
  folder_.Write("T.BAS", "10 PRINT 1\r\nPRINT 2\r\n");
  // The length 8 is given because the bytes include zeros, where a plain C string would end.
  folder_.Write("C.BAS", std::string("\xFF\x05\x00\x05\x0A\x00\xA8\x0D", 8));
  folder_.Write("L.BAS", "10 REM " + std::string(240, 'x') + "\r\n");
  EXPECT_EQ(Command("GET T", GetCommand).error, err::kNoSuchLine);
  EXPECT_EQ(Command("GET C", GetCommand).error, err::kNoEndMark);
  EXPECT_EQ(Command("APPEND C", AppendCommand).error, err::kAppendCompact);
  EXPECT_EQ(Command("GET L", GetCommand).error, err::kLineTooLong);
  disk_.sequentialRead = {0, dos::kReadFault};
  EXPECT_EQ(Command("GET T", GetCommand).error, err::kDosFailure);
  // One check covers all five loads, as a file left open by any of them would still be counted.
  EXPECT_EQ(disk_.OpenFiles(), 0u);
}

TEST_F(FilesFailureTest, AChainThatFailsGivesTheMemoryBack) {
  ASSERT_EQ(m_.Program({"10 REM"}), std::nullopt);
  ASSERT_EQ(Statement("COM A, B$(20)"), std::nullopt);
  ASSERT_EQ(Statement("A = 5"), std::nullopt);
  const platform::Position top = m_.in.machine.memoryTop;
  EXPECT_EQ(Statement("CHAIN \"MISSING\""), err::kCantRead);
  EXPECT_EQ(m_.in.machine.memoryTop, top);
  EXPECT_EQ(m_.Number("A"), " 5") << "a missing file changes nothing";

  folder_.Write("BAD.BAS", std::string("\xFF\x05\x00\x05\x0A\x00\xA8\x0D", 8));
  // Unlike MISSING, this file is found and fails during loading, so memoryTop and the stack have
  // to be put back.
  EXPECT_EQ(Statement("CHAIN \"BAD\""), err::kNoEndMark);
  EXPECT_EQ(m_.in.machine.memoryTop, top);
  EXPECT_EQ(m_.in.image.Byte(top), 0) << "the stack is empty below the old top";
  EXPECT_EQ(m_.in.expr.stackPointer, top - 1);
  EXPECT_EQ(disk_.OpenFiles(), 0u);
}

TEST_F(FilesFailureTest, AnItemLongerThanTheLineBufferIsError64) {
  folder_.Write("L.DAT", std::string(234, 'x') + "\r\n\x1A");
  ASSERT_EQ(Statement("FILE #1; \"L.DAT\""), std::nullopt);
  EXPECT_EQ(Statement("READ #1; A$"), err::kLineLengthOption);
  folder_.Write("M.DAT", std::string(233, 'x') + "\r\n\x1A");
  ASSERT_EQ(Statement("FILE #2; \"M.DAT\""), std::nullopt);
  // 233 characters pass and 234 do not. A$ has only its default maximum of 10, so the limit met
  // above belongs to the line buffer and not to the variable.
  EXPECT_EQ(Statement("READ #2; A$"), std::nullopt);
  CloseAllChannels(m_.in);
}

}  // namespace
}  // namespace tarn::files
