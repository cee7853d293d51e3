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

// The flag the run loop reads before every statement: on exactly while the
// key at the front of what was read is one the polled checks take.
TEST_F(PipedConsole, BreakKeyBufferedFollowsTheFrontKey) {
  EXPECT_FALSE(console_->BreakKeyBuffered());
  Type("R\r\x03X\x13");
  EXPECT_EQ(console_->WaitKey(), 'R');  // the read takes all that waits
  EXPECT_FALSE(console_->BreakKeyBuffered());
  EXPECT_EQ(console_->WaitKey(), '\r');
  EXPECT_TRUE(console_->BreakKeyBuffered());
  EXPECT_EQ(console_->PollKey(/*breakKeysOnly=*/true), 0x03);
  EXPECT_FALSE(console_->BreakKeyBuffered());
  EXPECT_EQ(console_->WaitKey(), 'X');
  EXPECT_TRUE(console_->BreakKeyBuffered());
  EXPECT_EQ(console_->WaitKey(), 0x13);
  EXPECT_FALSE(console_->BreakKeyBuffered());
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

// Pipes carry text as a terminal does (code page 437 as UTF-8); output
// waits in the buffer until a flush or a blocking read.
TEST_F(PipedConsole, OutputIsBufferedAndTranslatedOnAPipe) {
  console_->Write('H');
  console_->Write(0xB0);
  EXPECT_EQ(Shown(), "");
  console_->Flush();
  EXPECT_EQ(Shown(), "H\xe2\x96\x91");
  console_->Write('i');
  Type("k");
  EXPECT_EQ(console_->WaitKey(), 'k');
  EXPECT_EQ(Shown(), "i");
}

// UTF-8 typed into a pipe arrives as code page 437; what is not UTF-8
// arrives as it is, also a sequence the end of the input cut short.
TEST_F(PipedConsole, Utf8InputArrivesAsCodePage437) {
  Type("\xc3\xa9\xe2\x96\x91\xe2\x82\xac\x82\xc3Z");
  Type("\xe2\x96");  // the rest of it comes in a later write
  EXPECT_EQ(console_->WaitKey(), 0x82);
  EXPECT_EQ(console_->WaitKey(), 0xB0);
  EXPECT_EQ(console_->WaitKey(), 0x82);
  EXPECT_EQ(console_->WaitKey(), 0xC3);
  EXPECT_EQ(console_->WaitKey(), 'Z');
  Type("\x93\xc3");
  EndInput();
  EXPECT_EQ(Keys(), "\xb2\xc3");
}

TEST_F(PipedConsole, EightBitPassesBytesBothWays) {
  console_ = OpenHostConsole(/*translateCodePage=*/false);
  console_->Write(0xB0);
  console_->Flush();
  EXPECT_EQ(Shown(), "\xb0");
  Type("\xc3\xa9");
  EndInput();
  EXPECT_EQ(Keys(), "\xc3\xa9");
}

// A batch run writing to a pipe ends its lines with LF alone; a CR that
// no LF follows stays, also one that ends the output.
TEST_F(PipedConsole, BatchLineEndsOnAPipeAreLf) {
  console_ = OpenHostConsole(/*translateCodePage=*/true, /*batch=*/true);
  for (const char c : std::string_view("A\r\nB\rC\r\r\nD\r"))
    console_->Write(static_cast<std::uint8_t>(c));
  console_->Flush();
  EXPECT_EQ(Shown(), "A\nB\rC\r\nD");
  console_->Restore();
  EXPECT_EQ(Shown(), "\r");
}

}  // namespace
}  // namespace tarn::platform
