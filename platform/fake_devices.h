// Stand-ins for the host devices in unit tests: a console that is fed keys
// and records what is displayed, a printer that records, and a clock that
// shows whatever time the test sets.
//
// The fake console behaves like standard input on a pipe by default: the
// polled checks of a running program (breakKeysOnly) see only a waiting
// Ctrl-C or Ctrl-S, and when the typed keys run out the input has ended.
// With `terminal` set it behaves like a keyboard instead: every waiting key
// is seen.  Running out of keys ends the input either way, so that no test
// can hang waiting for a key nobody will type.  BreakKeyBuffered is on
// whenever any key is queued, so while keys wait the run loop asks PollKey
// before every statement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace tarn::platform {

class FakeConsole : public ConsoleDevice {
 public:
  // Queues keys to be read after those already queued.
  void Type(std::string_view keys);
  void TypeByte(std::uint8_t key) {
    keys_.push_back(key);
    SetBreakKeyBuffered(true);
  }
  // A key as a terminal's key arrives: a byte, or a named key (key_reader.h).
  void TypeKey(int key) {
    keys_.push_back(key);
    SetBreakKeyBuffered(true);
  }
  std::size_t KeysLeft() const { return keys_.size(); }

  // Everything written so far; TakeOutput also forgets it.
  const std::string& Output() const { return output_; }
  std::string TakeOutput();

  bool terminal = false;  // behave as a keyboard rather than a pipe
  // More keys may still come (nobody is typing just now): the input has not
  // ended when the queue is empty.
  bool inputOpen = false;
  int terminationSignal = 0;  // pretend this signal arrived
  bool outputClosed = false;  // pretend the display has gone
  bool pcKeys = false;        // last SelectPcKeys
  bool alternateScreen = false;  // on the alternate screen (a terminal only)
  // The queued keys stay out of sight of PollKey until it has been called
  // this many times (a key typed while a wait counts its polls).
  int keysHiddenForPolls = 0;
  int pollCalls = 0;
  int waitCalls = 0;
  int paceCalls = 0;
  int flushCalls = 0;
  int restoreCalls = 0;

  int PollKey(bool breakKeysOnly) override;
  int WaitKey() override;
  bool InputEnded() override { return !inputOpen && keys_.empty(); }
  bool IsTerminal() const override { return terminal; }
  void Write(std::uint8_t byte) override { output_.push_back(static_cast<char>(byte)); }
  void Flush() override { ++flushCalls; }
  void PacePoll() override { ++paceCalls; }
  void Restore() override { ++restoreCalls; }
  int TerminationSignal() override { return terminationSignal; }
  bool OutputClosed() override { return outputClosed; }
  void SelectPcKeys(bool on) override { pcKeys = on; }
  bool UseAlternateScreen(bool on, bool /*newLineFirst*/) override {
    return alternateScreen = on && terminal;
  }

 private:
  std::deque<int> keys_;
  std::string output_;
};

class FakePrinter : public PrinterDevice {
 public:
  void Write(std::uint8_t byte) override { output.push_back(static_cast<char>(byte)); }
  void Flush() override { ++flushCalls; }
  std::string output;
  int flushCalls = 0;
};

class FakeClock : public ClockDevice {
 public:
  DateTime Now() override { return now; }
  DateTime now{1987, 6, 22, 12, 0, 0, 0};
};

}  // namespace tarn::platform
