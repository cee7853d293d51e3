#include "platform/host_console.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/console_text.h"
#include "platform/host_alternate_screen.h"
#include "platform/host_keys.h"
#include "platform/host_terminal_mode.h"
#include "platform/host_window.h"
#include "platform/key_reader.h"

namespace tarn::platform {

namespace {

constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCtrlC = 0x03;
constexpr std::uint8_t kCtrlS = 0x13;

// 755 polls, the delivered time unit, make about one second.
constexpr std::int64_t kPollPeriodNs = 1'000'000'000 / 755;
// A pacing schedule that fell this far behind starts again from now.
constexpr std::int64_t kPaceSlackNs = 50'000'000;
// Output waiting longer than this goes out at the next poll.
constexpr std::int64_t kFlushPeriodNs = 30'000'000;
// How often a poll may look at the input when nothing is buffered.
constexpr std::int64_t kInputCheckPeriodNs = 1'000'000;
// How long the rest of a typed UTF-8 character may take to arrive.
constexpr int kCharacterWaitMs = 30;

std::int64_t Now(clockid_t clock) {
  struct timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// A fixed ring of bytes or keys.
template <typename T, std::size_t N>
class Ring {
 public:
  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  std::size_t Free() const { return N - count_; }
  T At(std::size_t i) const { return items_[(head_ + i) % N]; }
  T Front() const { return items_[head_]; }
  void Push(T b) {
    items_[(head_ + count_) % N] = b;
    ++count_;
  }
  void Drop(std::size_t n) {
    head_ = (head_ + n) % N;
    count_ -= n;
  }

 private:
  std::array<T, N> items_{};
  std::size_t head_ = 0, count_ = 0;
};

class HostConsole final : public ConsoleDevice {
 public:
  HostConsole(bool translateCodePage, bool batch)
      : textIn_(translateCodePage), textOut_(translateCodePage, batch && isatty(kOutputFd) == 0) {
    InstallConsoleSignalHandlers();
    InstallWindowSignal();
    windowChangesSeen_ = WindowChanges();
    inputIsTerminal_ = EnterRawMode(kInputFd);
  }
  ~HostConsole() override { Restore(); }
  HostConsole(const HostConsole&) = delete;
  HostConsole& operator=(const HostConsole&) = delete;

  int PollKey(bool breakKeysOnly) override;
  int WaitKey() override;
  bool InputEnded() override { return inputEnded_ && cooked_.Empty() && keys_.Empty(); }
  bool IsTerminal() const override { return inputIsTerminal_; }
  void Write(std::uint8_t byte) override;
  void WriteUntranslated(std::string_view bytes) override;
  void Flush() override;
  void PacePoll() override;
  void Restore() override {
    // A repainted PC screen leaves its colours and cursor state behind.
    if (paintedScreen_) WriteUntranslated("\x1b[0m\x1b[?25h");
    paintedScreen_ = false;
    textOut_.Finish([this](std::uint8_t b) { Append(b); });
    Flush();
    LeaveRawMode();
  }
  void Reacquire() override {
    if (inputIsTerminal_) EnterRawMode(kInputFd);
    if (alternateScreen_) EnterAlternateScreen(kOutputFd);
    textIn_.Reset();
  }
  bool UseAlternateScreen(bool on, bool newLineFirst) override {
    alternateScreen_ = on;
    if (on && newLineFirst && !AlternateScreenOn() && isatty(kOutputFd)) {
      Append(kCarriageReturn);
      Append(kLineFeed);
    }
    Flush();
    if (on) {
      EnterAlternateScreen(kOutputFd);
    } else {
      LeaveAlternateScreen();
    }
    return AlternateScreenOn();
  }
  int TerminationSignal() override { return TerminationSignalled(); }
  bool OutputClosed() override { return outputClosed_; }
  WindowSize Window() override { return QueryWindowSize(kOutputFd); }
  unsigned WindowChanges() override { return platform::WindowChanges(); }
  void Warn(std::string_view text) override;
  void SelectPcKeys(bool on) override { pcKeys_ = on; }

 private:
  void Fill(int timeoutMs);
  void ReadInput(int timeoutMs);
  void Cook(std::uint8_t b);
  void FinishText();
  void DecodeKeys(bool final);
  bool SequencePending() const { return keys_.Empty() && !cooked_.Empty(); }
  void Append(std::uint8_t b) {
    if (outCount_ == out_.size()) Flush();
    out_[outCount_++] = b;
  }
  // Keeps BreakKeyBuffered in step with the keys, after every change to them.
  void NoteBufferedKeys() {
    SetBreakKeyBuffered(!keys_.Empty() &&
                        (inputIsTerminal_ || keys_.Front() == kCtrlC || keys_.Front() == kCtrlS));
  }
  void FlushIfStale(std::int64_t now) {
    if (outCount_ != 0 && now - lastFlush_ >= kFlushPeriodNs) Flush();
  }

  bool inputIsTerminal_ = false;
  bool pcKeys_ = false;
  bool inputEnded_ = false;  // end of file seen
  bool lastWasCr_ = false;
  bool paintedScreen_ = false;      // WriteUntranslated was used since the last Restore
  bool alternateScreen_ = false;    // asked for, so taken again after a SHELL
  unsigned windowChangesSeen_ = 0;  // the changes WaitKey has answered
  ConsoleTextIn textIn_;
  ConsoleTextOut textOut_;
  bool outputClosed_ = false;   // a write failed: the display is gone
  Ring<std::uint8_t, 4096> cooked_;  // bytes after line-end and code-page treatment
  Ring<int, 4096> keys_;             // keys as the interpreter receives them
  std::array<std::uint8_t, 16384> out_{};
  std::size_t outCount_ = 0;
  std::int64_t lastFlush_ = 0;
  std::int64_t nextInputCheck_ = 0;
  std::int64_t nextPace_ = 0;
};

int HostConsole::PollKey(bool breakKeysOnly) {
  if (TerminationSignalled() != 0 || outputClosed_) return -1;
  const std::int64_t now = Now(CLOCK_MONOTONIC_COARSE);
  FlushIfStale(now);
  if (keys_.Empty()) {
    if (now < nextInputCheck_) return -1;
    nextInputCheck_ = now + kInputCheckPeriodNs;
    Fill(0);
    if (keys_.Empty()) return -1;
  }
  const int key = keys_.Front();
  if (breakKeysOnly && !inputIsTerminal_ && key != kCtrlC && key != kCtrlS) return -1;
  keys_.Drop(1);
  NoteBufferedKeys();
  return key;
}

int HostConsole::WaitKey() {
  Flush();
  for (;;) {
    if (outputClosed_) return -1;
    if (!keys_.Empty()) {
      const int key = keys_.Front();
      keys_.Drop(1);
      NoteBufferedKeys();
      return key;
    }
    if (TerminationSignalled() != 0 || InputEnded()) return -1;
    if (const unsigned changes = platform::WindowChanges(); changes != windowChangesSeen_) {
      windowChangesSeen_ = changes;
      DrainWindowWake();
      return kWindowChangedKey;
    }
    Fill(-1);
  }
}

// Takes what the input holds (waiting up to timeoutMs for the first byte,
// -1 = as long as it takes) and turns it into keys.  An escape sequence cut
// off at the end of what arrived gets a moment to complete.
void HostConsole::Fill(int timeoutMs) {
  ReadInput(timeoutMs);
  FinishText();
  DecodeKeys(inputEnded_);
  if (SequencePending() && !inputEnded_) {
    ReadInput(kLoneEscapeWaitMs);
    DecodeKeys(inputEnded_);
    if (SequencePending()) DecodeKeys(true);
  }
  NoteBufferedKeys();
}

void HostConsole::ReadInput(int timeoutMs) {
  // Room is kept for the bytes of a UTF-8 sequence held from before, which
  // come out as they are when it turns out broken.
  constexpr std::size_t kHeldBytes = 4;
  if (inputEnded_ || cooked_.Free() <= kHeldBytes) return;
  // The termination pipe wakes a wait that the signal itself may not.
  // The window's changes wake a wait too: the display is drawn again.
  std::array<struct pollfd, 3> p{};
  nfds_t count = 0;
  for (const int fd : {kInputFd, TerminationWakeFd(), WindowWakeFd()}) {
    if (fd < 0) continue;
    p[count].fd = fd;
    p[count].events = POLLIN;
    ++count;
  }
  if (poll(p.data(), count, timeoutMs) <= 0 || p[0].revents == 0) return;
  std::array<std::uint8_t, 1024> chunk;
  const std::size_t free = cooked_.Free() - kHeldBytes;
  const std::size_t room = free < chunk.size() ? free : chunk.size();
  const ssize_t n = read(kInputFd, chunk.data(), room);
  if (n < 0) {
    if (errno != EINTR && errno != EAGAIN) inputEnded_ = true;
    return;
  }
  if (n == 0) inputEnded_ = true;
  for (ssize_t i = 0; i < n; ++i) Cook(chunk[static_cast<std::size_t>(i)]);
}

void HostConsole::Cook(std::uint8_t b) {
  if (!inputIsTerminal_) {
    const bool afterCr = lastWasCr_;
    lastWasCr_ = b == kCarriageReturn;
    if (b == kLineFeed) {
      if (afterCr) return;
      b = kCarriageReturn;
    }
  }
  textIn_.Feed(b, [this](std::uint8_t c) { cooked_.Push(c); });
}

// The start of a UTF-8 character whose rest does not come: on a pipe or a
// file the rest may still be on its way until the input ends; at a
// terminal a key sends its bytes together, so a moment is enough.
void HostConsole::FinishText() {
  if (!textIn_.Pending() || (!inputEnded_ && !inputIsTerminal_)) return;
  if (!inputEnded_) ReadInput(kCharacterWaitMs);
  if (textIn_.Pending()) textIn_.Finish([this](std::uint8_t c) { cooked_.Push(c); });
}

// Moves cooked bytes to the keys: on a terminal, or on a PC console, an
// escape sequence becomes one key (key_reader.h).  Unless `final`, a
// sequence that may be incomplete waits.
void HostConsole::DecodeKeys(bool final) {
  const KeyForm form = pcKeys_            ? KeyForm::kPcExtended
                       : inputIsTerminal_ ? KeyForm::kNamed
                                          : KeyForm::kBytes;
  std::array<std::uint8_t, 16> head;
  while (!cooked_.Empty() && keys_.Free() >= 2) {
    const std::size_t n = cooked_.Size() < head.size() ? cooked_.Size() : head.size();
    for (std::size_t i = 0; i < n; ++i) head[i] = cooked_.At(i);
    const SplitKey key = SplitNextKey(std::span<const std::uint8_t>(head.data(), n), final, form);
    if (key.consumed == 0) return;
    for (std::size_t i = 0; i < key.count; ++i) keys_.Push(key.keys[i]);
    cooked_.Drop(key.consumed);
  }
}

void HostConsole::Warn(std::string_view text) {
  Flush();
  const bool away = AlternateScreenOn() && isatty(2);
  if (away) LeaveAlternateScreen();
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(2, text.data() + done, text.size() - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (away) EnterAlternateScreen(kOutputFd);
}

void HostConsole::Write(std::uint8_t byte) {
  textOut_.Put(byte, [this](std::uint8_t b) { Append(b); });
}

void HostConsole::WriteUntranslated(std::string_view bytes) {
  paintedScreen_ = true;
  for (const char c : bytes) Append(static_cast<std::uint8_t>(c));
}

void HostConsole::Flush() {
  std::size_t done = 0;
  while (done < outCount_ && !outputClosed_) {
    const ssize_t n = write(kOutputFd, out_.data() + done, outCount_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      struct pollfd p {
        kOutputFd, POLLOUT, 0
      };
      poll(&p, 1, 100);
    } else {
      outputClosed_ = true;  // what it held and all that follows is dropped
    }
  }
  outCount_ = 0;
  lastFlush_ = Now(CLOCK_MONOTONIC_COARSE);
}

// Sleeps to the next point of a steady schedule, so that the polls of a
// time unit take the same time however long the work between them took.
void HostConsole::PacePoll() {
  const std::int64_t now = Now(CLOCK_MONOTONIC);
  FlushIfStale(now);
  if (nextPace_ < now - kPaceSlackNs) nextPace_ = now;
  nextPace_ += kPollPeriodNs;
  struct timespec until;
  until.tv_sec = static_cast<time_t>(nextPace_ / 1'000'000'000);
  until.tv_nsec = static_cast<long>(nextPace_ % 1'000'000'000);
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
}

}  // namespace

std::unique_ptr<ConsoleDevice> OpenHostConsole(bool translateCodePage, bool batch) {
  return std::make_unique<HostConsole>(translateCodePage, batch);
}

}  // namespace tarn::platform
