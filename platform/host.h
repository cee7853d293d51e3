// The host services the interpreter reaches: the console (keyboard and
// display), the printer device, the clock and the I/O port space.  The
// interpreter sees DOS-like behaviour; the host implementations in this
// folder map it onto a Linux terminal, pipes and files, and the fakes used by
// the tests record output and feed keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host_window.h"

namespace tarn::platform {

// DOS direct console I/O as the interpreter uses it.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // A key is a byte 0-255, or, at a terminal that is not a PC console, a
  // key the terminal sends as an escape sequence (arrows, function keys,
  // a lone Esc): kNamedKeyBase + its PC scan code (key_reader.h).
  //
  // Non-blocking: the next key if one is waiting, else -1.  When
  // `breakKeysOnly` is set (the polled checks of a running program), only a
  // waiting Ctrl-C (03h) or Ctrl-S (13h) is taken; any other waiting byte is
  // left for the next read.
  virtual int PollKey(bool breakKeysOnly) = 0;
  // Blocking: waits for the next key; -1 at the end of the input.
  virtual int WaitKey() = 0;
  // Whether the input has ended (a pipe or file that is exhausted).
  virtual bool InputEnded() = 0;
  // Whether the console input is an interactive terminal.
  virtual bool IsTerminal() const = 0;
  // One byte to the display, as DOS direct console output.
  virtual void Write(std::uint8_t byte) = 0;
  virtual void Flush() = 0;
  // Sleep for roughly one keyboard poll's worth of time (so that pollsPerUnit
  // polls make about one second); a test fake returns at once.
  virtual void PacePoll() = 0;
  // Restore the terminal to the state it had before the interpreter started
  // (its modes, and the user's screen when the alternate screen is on).
  virtual void Restore() = 0;
  // Take the terminal back after a child program (SHELL) has used it, on
  // the alternate screen again when it was on.
  virtual void Reacquire() {}
  // Draw on the terminal's alternate screen (on) or on the user's screen
  // again (off); nothing when the output is not a terminal.  With
  // `newLineFirst` the user's screen is left on a new line (as a shell
  // leaves it after a command), which is where it will be given back.
  // Answers whether the alternate screen is now in use.
  virtual bool UseAlternateScreen(bool /*on*/, bool /*newLineFirst*/ = false) { return false; }
  // The signal by which the host asked the process to end (SIGTERM,
  // SIGHUP), 0 while none has come.  PollKey and WaitKey answer -1 once one
  // has; the caller then leaves in order.
  virtual int TerminationSignal() { return 0; }
  // Whether the display is gone (a closed pipe, a failed write): the run
  // then ends as at the end of the input.  PollKey and WaitKey answer -1.
  virtual bool OutputClosed() { return false; }
  // On a PC console the keys that a terminal sends as escape sequences
  // (arrows, function keys...) arrive as PC extended keys: a 0 byte, then
  // the scan code.  Off by default: the bytes pass through as typed.
  virtual void SelectPcKeys(bool /*on*/) {}
  // The window of the terminal the display is on (0 x 0: not a terminal),
  // and how many times it has changed size.  A blocking WaitKey answers
  // kWindowChangedKey once after each change.
  virtual WindowSize Window() { return {}; }
  virtual unsigned WindowChanges() { return 0; }
  // A notice for the user on standard error, kept off the display's
  // alternate screen so that it is still there when the user's screen
  // comes back.
  virtual void Warn(std::string_view /*text*/) {}
  // Bytes for the display that are already in the host's character set
  // (the PC screen repainted as ANSI text); no code-page translation.
  virtual void WriteUntranslated(std::string_view bytes) {
    for (const char c : bytes) Write(static_cast<std::uint8_t>(c));
  }
  // Whether the device already holds a key that PollKey(breakKeysOnly)
  // would take, answered without a call into the device.  The run loop
  // calls PollKey itself only every few statements; so that a key that has
  // arrived still acts at the next statement, the device also sets
  // kKeyBufferedMark in the word given to MarkBufferedKeysIn each time it
  // comes to hold such a key (again after each poll that leaves one).  A
  // device that does not keep the flag is polled on the slower schedule
  // only.
  bool BreakKeyBuffered() const { return breakKeyBuffered_; }
  // The word to mark from now on (null: none); marked at once when a key is
  // already held.  The word must outlive the device or be replaced first.
  void MarkBufferedKeysIn(std::int32_t* word) {
    markedWord_ = word;
    if (breakKeyBuffered_) Mark();
  }
  // Stops marking `word` if it is the word being marked.
  void StopMarking(const std::int32_t* word) {
    if (markedWord_ == word) markedWord_ = nullptr;
  }
  // The bits the device sets in the word (its top two).
  static constexpr std::int32_t kKeyBufferedMark = -(1 << 30);

 protected:
  void SetBreakKeyBuffered(bool buffered) {
    breakKeyBuffered_ = buffered;
    if (buffered) Mark();
  }

 private:
  void Mark() {
    if (markedWord_ != nullptr) *markedWord_ |= kKeyBufferedMark;
  }

  bool breakKeyBuffered_ = false;
  std::int32_t* markedWord_ = nullptr;
};

// The DOS printer device (LPRINT, LLIST).
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void Write(std::uint8_t byte) = 0;
  virtual void Flush() = 0;
};

struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class ClockDevice {
 public:
  virtual ~ClockDevice() = default;
  virtual DateTime Now() = 0;
};

}  // namespace tarn::platform
