// Every way out writes what the channels hold: a signal, a closed output
// and the last defence after a failure, also when one channel's file
// refuses its last block.
#include "startup/shutdown.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "files/channels.h"
#include "tests/unit/exec/statement_test_support.h"
#include "tests/unit/files/test_support.h"

namespace tarn::startup {
namespace {

using exec::testing::StatementMachine;
using files::testing::FaultyDisk;
using files::testing::ScratchFolder;
namespace dos = platform::dos;

class ShutdownTest : public ::testing::Test {
 protected:
  ShutdownTest() {
    m_.in.devices.disk = &disk_;
    m_.SetMessage(machine::msg::kDosFailurePrefix, "DOS ERROR NO.     \"");
    files::MarkAllChannelsFree(m_.in);
    EXPECT_EQ(m_.RunInProgram("FILE #1; \"A.DAT\""), std::nullopt);
    EXPECT_EQ(m_.RunInProgram("FILE #2; \"B.DAT\""), std::nullopt);
    EXPECT_EQ(m_.RunInProgram("PRINT #1; \"ONE\""), std::nullopt);
    EXPECT_EQ(m_.RunInProgram("PRINT #2; \"TWO\""), std::nullopt);
  }

  // Whether the file holds the item, its end mark and whole blocks.
  bool Complete(const std::string& name, const std::string& item) const {
    const std::string data = folder_.Read(name);
    return data.rfind(item + "\r\n\x1a", 0) == 0 && data.size() % 128 == 0;
  }

  // The exit status a way out leaves with, -1 when it returns.
  template <typename F>
  static int StatusOf(F&& f) {
    try {
      f();
    } catch (const LeaveProcess& leave) {
      return leave.exitStatus;
    }
    return -1;
  }

  ScratchFolder folder_;
  FaultyDisk disk_{platform::OpenHostDisk('C', {{'C', folder_.path()}})};
  StatementMachine m_;
};

TEST_F(ShutdownTest, ASignalWritesEveryChannelAndLeavesWith128PlusItsNumber) {
  m_.console.terminationSignal = 10;
  EXPECT_EQ(StatusOf([&] { console::KeyReady(m_.in, true); }), 138);
  EXPECT_TRUE(Complete("A.DAT", "ONE"));
  EXPECT_TRUE(Complete("B.DAT", "TWO"));
  EXPECT_EQ(disk_.OpenFiles(), 0u);
  EXPECT_GE(m_.console.restoreCalls, 1);
}

TEST_F(ShutdownTest, AClosedOutputEndsTheRunAsTheEndOfInputDoes) {
  m_.console.outputClosed = true;
  m_.in.exec.lastRunFailed = true;
  EXPECT_EQ(StatusOf([&] { console::KeyReady(m_.in, true); }), 1);
  EXPECT_TRUE(Complete("A.DAT", "ONE"));
  EXPECT_TRUE(Complete("B.DAT", "TWO"));
}

// The first channel's last block cannot be written: the second is written
// all the same, on a signal and by the last defence.
TEST_F(ShutdownTest, AChannelThatFailsDoesNotKeepTheOthersFromTheirEndMarks) {
  disk_.sequentialWrite = {0, dos::kDiskFull};
  EXPECT_EQ(StatusOf([&] { LeaveOnSignal(m_.in, 15); }), 143);
  EXPECT_TRUE(Complete("B.DAT", "TWO"));
  EXPECT_EQ(disk_.OpenFiles(), 0u);
  EXPECT_EQ(m_.in.files.openChannelCount, 0);
}

TEST_F(ShutdownTest, TheLastDefenceClosesEveryChannelAndRestoresTheConsole) {
  disk_.sequentialWrite = {0, dos::kWriteFault};
  const int restored = m_.console.restoreCalls;
  SaveWhatCanBeSaved(m_.in);
  EXPECT_TRUE(Complete("B.DAT", "TWO"));
  EXPECT_EQ(disk_.OpenFiles(), 0u);
  EXPECT_EQ(m_.console.restoreCalls, restored + 1);
}

}  // namespace
}  // namespace tarn::startup
