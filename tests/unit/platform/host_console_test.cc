// The host console on pipes: standard input and output are replaced by
// pipes for the length of each test.
#include "platform/host_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

namespace tarn::platform {
namespace {

class PipedConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(input_), 0);
    ASSERT_EQ(pipe(output_), 0);
    savedIn_ = dup(0);
    savedOut_ = dup(1);
    dup2(input_[0], 0);
    dup2(output_[1], 1);
    console_ = OpenHostConsole(/*translateCodePage=*/true);
  }
  void TearDown() override {
    console_.reset();
    dup2(savedIn_, 0);
    dup2(savedOut_, 1);
    for (const int fd : {savedIn_, savedOut_, input_[0], output_[0], output_[1]}) close(fd);
    if (input_[1] >= 0) close(input_[1]);
  }
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void EndInput() {
    close(input_[1]);
    input_[1] = -1;
  }
  std::string Keys() {
    std::string keys;
    for (int k; (k = console_->WaitKey()) >= 0;) keys.push_back(static_cast<char>(k));
    return keys;
  }
  std::string Shown() {
    std::string shown;
    char buffer[256];
    struct pollfd p {
      output_[0], POLLIN, 0
    };
    while (poll(&p, 1, 0) > 0) {
      const ssize_t n = read(output_[0], buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(n));
    }
    return shown;
  }
  // Polls until a key or the time runs out (the console looks at its input
  // at most once a millisecond).
  int PollFor(bool breakKeysOnly) {
    for (int i = 0; i < 200; ++i) {
      const int k = console_->PollKey(breakKeysOnly);
      if (k >= 0) return k;
      usleep(1000);
    }
    return -1;
  }

  int input_[2] = {-1, -1}, output_[2] = {-1, -1};
  int savedIn_ = -1, savedOut_ = -1;
  std::unique_ptr<ConsoleDevice> console_;
};

TEST_F(PipedConsole, LineEndsOnAPipe) {
  Type("A\r\nB\nC\rD\r\r\nE");
  EndInput();
  EXPECT_FALSE(console_->IsTerminal());
  EXPECT_EQ(Keys(), "A\rB\rC\rD\r\rE");
  EXPECT_TRUE(console_->InputEnded());
}

TEST_F(PipedConsole, PolledChecksTakeOnlyBreakKeys) {
  Type("X\x03");
  EXPECT_EQ(PollFor(/*breakKeysOnly=*/true), -1);
  EXPECT_EQ(PollFor(false), 'X');
  EXPECT_EQ(PollFor(true), 0x03);
}

TEST_F(PipedConsole, PcKeysOnlyWhenAsked) {
  Type("\x1b[A");
  EXPECT_EQ(console_->WaitKey(), 0x1B);
  EXPECT_EQ(console_->WaitKey(), '[');
  EXPECT_EQ(console_->WaitKey(), 'A');
  console_->SelectPcKeys(true);
  Type("\x1b[B\x1b[1;2Cq\x1b");
  EndInput();
  EXPECT_EQ(Keys(), std::string("\0\x50q\x1b", 4));
}

// Pipes carry the bytes unchanged; output waits in the buffer until a
// flush or a blocking read.
TEST_F(PipedConsole, OutputIsBufferedAndUntranslatedOnAPipe) {
  console_->Write('H');
  console_->Write(0xB0);
  EXPECT_EQ(Shown(), "");
  console_->Flush();
  EXPECT_EQ(Shown(), "H\xb0");
  console_->Write('i');
  Type("k");
  EXPECT_EQ(console_->WaitKey(), 'k');
  EXPECT_EQ(Shown(), "i");
}

}  // namespace
}  // namespace tarn::platform
