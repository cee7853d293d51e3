#include "web/web_console.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/host_keys.h"
#include "web/page_bridge.h"

namespace tarn::web {

namespace {

// A running program gives the page a turn this often (milliseconds of its
// polls): often enough for the terminal to be drawn smoothly and Ctrl-C to
// be seen at once, seldom enough that the turns cost little.
constexpr double kTurnPeriodMs = 25.0;
// 755 polls, the delivered time unit, make about one second.
constexpr double kPollPeriodMs = 1000.0 / 755.0;
// Pacing sleeps only once the schedule is this far ahead of the clock (a
// browser's timers are too coarse for the 1.3 ms of one poll), and starts
// again from now when it has fallen this far behind.
constexpr double kPaceSleepMs = 10.0;
constexpr double kPaceSlackMs = 50.0;
constexpr std::size_t kOutputBytes = 16384;
// Reading the clock is a call into the page: a running program's polls look
// at it only this often (far more often than once per turn even so).
constexpr int kPollsPerClockReading = 64;

class PageConsole final : public platform::ConsoleDevice {
 public:
  PageConsole() { out_.reserve(kOutputBytes); }
  ~PageConsole() override { Flush(); }
  PageConsole(const PageConsole&) = delete;
  PageConsole& operator=(const PageConsole&) = delete;

  // Keys reach the page only while it has its turn, so the input is looked
  // at only after one; the clock only every kPollsPerClockReading polls.
  int PollKey(bool /*breakKeysOnly*/) override {
    if (++pollsSinceClock_ >= kPollsPerClockReading) {
      pollsSinceClock_ = 0;
      if (emscripten_get_now() - lastTurn_ >= kTurnPeriodMs) {
        Flush();
        tarn_yield();
        lastTurn_ = emscripten_get_now();
        Fill();
      }
    }
    return TakeKey();
  }
  int WaitKey() override {
    Flush();
    for (;;) {
      Fill();
      if (!keys_.empty()) return TakeKey();
      tarn_wait_input(-1);
      lastTurn_ = emscripten_get_now();
      pollsSinceClock_ = 0;
    }
  }
  bool InputEnded() override { return false; }
  bool IsTerminal() const override { return true; }
  void Write(std::uint8_t byte) override {
    if (byte < 0x80) {
      Append(byte);
      return;
    }
    std::array<char, 4> utf8;
    const int n = platform::EncodeUtf8(platform::Cp437Glyph(byte), utf8.data());
    for (int i = 0; i < n; ++i)
      Append(static_cast<std::uint8_t>(utf8[static_cast<std::size_t>(i)]));
  }
  void WriteUntranslated(std::string_view bytes) override {
    paintedScreen_ = true;
    for (const char c : bytes) Append(static_cast<std::uint8_t>(c));
  }
  void Flush() override {
    if (out_.empty()) return;
    tarn_output(out_.data(), static_cast<int>(out_.size()));
    out_.clear();
  }
  void PacePoll() override;
  void Restore() override {
    // A repainted PC screen leaves its colours and cursor state behind.
    if (paintedScreen_) WriteUntranslated("\x1b[0m\x1b[?25h");
    paintedScreen_ = false;
    Flush();
  }
  void Reacquire() override { utf8_.Reset(); }
  void SelectPcKeys(bool on) override { pcKeys_ = on; }

 private:
  void Append(std::uint8_t b) {
    if (out_.size() >= kOutputBytes) Flush();
    out_.push_back(b);
  }
  int TakeKey() {
    if (keys_.empty()) return -1;
    const std::uint8_t key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Fill();
  void Cook(std::uint8_t b);
  void DecodeKeys();

  bool pcKeys_ = false;
  bool paintedScreen_ = false;
  platform::Utf8Decoder utf8_;
  std::deque<std::uint8_t> cooked_;  // typed bytes after the code-page treatment
  std::deque<std::uint8_t> keys_;    // keys as the interpreter receives them
  std::vector<std::uint8_t> out_;
  double lastTurn_ = 0;
  int pollsSinceClock_ = 0;
  double nextPace_ = 0;
};

// Takes what was typed.  The widget hands over each key's bytes at once (an
// escape sequence whole), so a sequence is never left waiting for its rest.
void PageConsole::Fill() {
  std::array<std::uint8_t, 1024> chunk;
  const int n = tarn_take_input(chunk.data(), static_cast<int>(chunk.size()));
  for (int i = 0; i < n; ++i) Cook(chunk[static_cast<std::size_t>(i)]);
  DecodeKeys();
}

void PageConsole::Cook(std::uint8_t b) {
  if (utf8_.Feed(b) != platform::Utf8Decoder::Step::kDone) return;
  const char32_t c = utf8_.codePoint();
  if (c < 0x80) {
    cooked_.push_back(static_cast<std::uint8_t>(c));
  } else if (const int pc = platform::Cp437HighByte(c); pc >= 0) {
    cooked_.push_back(static_cast<std::uint8_t>(pc));
  }
}

void PageConsole::DecodeKeys() {
  while (!cooked_.empty()) {
    const std::uint8_t b = cooked_.front();
    if (!pcKeys_ || b != platform::kEscape) {
      keys_.push_back(b);
      cooked_.pop_front();
      continue;
    }
    std::array<std::uint8_t, 16> head;
    const std::size_t n = cooked_.size() < head.size() ? cooked_.size() : head.size();
    for (std::size_t i = 0; i < n; ++i) head[i] = cooked_[i];
    const platform::PcKeyMatch m =
        platform::MatchPcKey(std::span<const std::uint8_t>(head.data(), n));
    switch (m.kind) {
      case platform::PcKeyMatch::kNeedMore:
      case platform::PcKeyMatch::kPlain:
        keys_.push_back(platform::kEscape);
        cooked_.pop_front();
        break;
      case platform::PcKeyMatch::kKey:
        keys_.push_back(0);
        keys_.push_back(m.scanCode);
        cooked_.erase(cooked_.begin(), cooked_.begin() + static_cast<std::ptrdiff_t>(m.length));
        break;
      case platform::PcKeyMatch::kDropped:
        cooked_.erase(cooked_.begin(), cooked_.begin() + static_cast<std::ptrdiff_t>(m.length));
        break;
    }
  }
}

// Keeps a steady schedule of one poll period per call, as the host console
// does, but sleeps in steps of several periods: the polls of a time unit
// come in short bursts and the unit as a whole takes its second.
void PageConsole::PacePoll() {
  const double now = emscripten_get_now();
  if (nextPace_ < now - kPaceSlackMs) nextPace_ = now;
  nextPace_ += kPollPeriodMs;
  const double ahead = nextPace_ - now;
  if (ahead < kPaceSleepMs) return;
  Flush();
  tarn_sleep(static_cast<int>(ahead));
  lastTurn_ = emscripten_get_now();
  Fill();
}

}  // namespace

std::unique_ptr<platform::ConsoleDevice> OpenPageConsole() {
  return std::make_unique<PageConsole>();
}

}  // namespace tarn::web
