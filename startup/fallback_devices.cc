// TEMPORARY: see fallback_devices.h.
#include "startup/fallback_devices.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <deque>

namespace tarn::startup::fallback {

namespace {

// Standard input becomes a queue of keys: Fill is the one place that reads, and the key methods
// take from the front. Output goes through stdout's buffer until Flush.
class PipeConsole : public platform::ConsoleDevice {
 public:
  int PollKey(bool breakKeysOnly) override {
    Fill(false);
    if (keys_.empty()) return -1;
    const int k = keys_.front();
    // Any other key stays at the front of the queue for a later WaitKey or unrestricted PollKey.
    if (breakKeysOnly && k != 0x03 && k != 0x13) return -1;
    keys_.pop_front();
    return k;
  }
  int WaitKey() override {
    // Buffered output, such as a prompt, must appear before the wait for input blocks.
    Flush();
    while (keys_.empty() && !ended_) Fill(true);
    if (keys_.empty()) return -1;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  bool InputEnded() override {
    Fill(false);
    // Keys read before the end still count as input, so this stays false until the queue is empty.
    return keys_.empty() && ended_;
  }
  bool IsTerminal() const override { return ::isatty(0) != 0; }
  void Write(std::uint8_t byte) override { std::fputc(byte, stdout); }
  void Flush() override { std::fflush(stdout); }
  void PacePoll() override { ::usleep(1000); }
  void Restore() override { Flush(); }

 private:
  // Reads what waits (or, when `block`, waits for something); LF and CR LF
  // arrive as one CR.
  void Fill(bool block) {
    if (ended_) return;
    pollfd p{0, POLLIN, 0};
    // A wait cut short by a signal also returns here without ending the input; WaitKey then calls
    // again.
    if (::poll(&p, 1, block ? -1 : 0) <= 0) return;
    unsigned char buf[4096];
    const ssize_t n = ::read(0, buf, sizeof buf);
    // End of file and a read error are treated alike, and ended_ is never cleared.
    if (n <= 0) {
      ended_ = true;
      return;
    }
    for (ssize_t i = 0; i < n; ++i) {
      const unsigned char c = buf[i];
      if (c == '\n') {
        // The CR of a CR LF pair was queued already, so its LF is dropped. As lastWasCr_ outlives
        // the call, a pair split between two reads still gives one key.
        if (!lastWasCr_) keys_.push_back(0x0D);
        lastWasCr_ = false;
        continue;
      }
      lastWasCr_ = c == '\r';
      keys_.push_back(c);
    }
  }
  std::deque<int> keys_;
  bool ended_ = false;
  bool lastWasCr_ = false;
};

class FilePrinter : public platform::PrinterDevice {
 public:
  explicit FilePrinter(std::string file) : path_(std::move(file)) {}
  ~FilePrinter() override {
    if (f_) std::fclose(f_);
  }
  void Write(std::uint8_t byte) override {
    // Opened for appending at the first byte, so a run that prints nothing creates no file. If
    // opening fails the byte is dropped, and the next one tries again.
    if (!f_) f_ = std::fopen(path_.c_str(), "ab");
    if (f_) std::fputc(byte, f_);
  }
  void Flush() override {
    if (f_) std::fflush(f_);
  }

 private:
  std::string path_;
  std::FILE* f_ = nullptr;
};

class LocalClock : public platform::ClockDevice {
 public:
  platform::DateTime Now() override {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    ::localtime_r(&ts.tv_sec, &t);
    // The C library counts years from 1900 and months from 0. The last field is hundredths of a
    // second: 987654321 ns gives 98.
    return {t.tm_year + 1900,
            t.tm_mon + 1,
            t.tm_mday,
            t.tm_hour,
            t.tm_min,
            t.tm_sec,
            static_cast<int>(ts.tv_nsec / 10000000)};
  }
};

}  // namespace

std::unique_ptr<platform::ConsoleDevice> OpenConsole() {
  return std::make_unique<PipeConsole>();
}
std::unique_ptr<platform::PrinterDevice> OpenPrinter(const std::string& file) {
  return std::make_unique<FilePrinter>(file);
}
std::unique_ptr<platform::ClockDevice> OpenClock() {
  return std::make_unique<LocalClock>();
}

}  // namespace tarn::startup::fallback
