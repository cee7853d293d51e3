// Keyboard polling and key waits.
//
// A key is fetched from the console device at most once: KeyReady keeps it
// in keyLookahead until ReadKey takes it.  The device answers -1 when no key
// waits; a blocking read that gets -1 finds out why: the host asked the
// process to end, or the input (a pipe or a file) is exhausted.  Either way
// the interpreter leaves in order.
#include "console/keyboard.h"

#include "console/output.h"
#include "console/pc_screen.h"
#include "console/terminal_window.h"
#include "machine/error_codes.h"
#include "platform/key_reader.h"

namespace tarn::console {

namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kDelete = 0x7F;

// A terminal's named key as line input and the polls see it: the Esc key
// is the ESC a person typed; every other one (arrows, function keys) is a
// key that line input has no use for, dropped whole.  -1 = dropped.
int AsTypedByte(int k) {
  if (!platform::IsNamedKey(k)) return k;
  return k == platform::kNamedEscape ? 0x1B : -1;
}

}  // namespace

void LeaveIfHostEnded(Interpreter& in) {
  if (const int sig = in.devices.console->TerminationSignal(); sig != 0) {
    machine::UpcallLeaveOnSignal(in, sig);
  }
  if (in.devices.console->OutputClosed()) machine::UpcallLeaveAtEndOfInput(in);
}

int WaitForKey(Interpreter& in) {
  for (;;) {
    const int k = in.devices.console->WaitKey();
    if (k == platform::kWindowChangedKey) {
      // The PC screen is painted anew at once; a page of the editor is the
      // editor's to draw again.
      FitWindow(in);
      if (in.TerminalType() != machine::kTerminalPc) return k;
      FlushOutput(in);
      continue;
    }
    if (k >= 0) return k;
    LeaveIfHostEnded(in);
    if (in.devices.console->InputEnded()) machine::UpcallLeaveAtEndOfInput(in);
  }
}

namespace {

// The blocking read of one nonzero byte.  The 0 that leads an extended key
// is passed over, so the key arrives as its scan code.
std::uint8_t WaitForKeyByte(Interpreter& in) {
  in.con.lastKeyExtended = false;
  for (;;) {
    const int k = AsTypedByte(WaitForKey(in));
    if (k > 0) return static_cast<std::uint8_t>(k);
    if (k == 0) in.con.lastKeyExtended = true;
  }
}

}  // namespace

bool KeyReady(Interpreter& in, bool breakKeysOnly) {
  if (in.con.keyLookahead != 0) return true;
  int k = AsTypedByte(in.devices.console->PollKey(breakKeysOnly));
  // The scan code of an extended key comes with its 0.
  const bool extended = k == 0;
  if (extended) k = in.devices.console->PollKey(breakKeysOnly);
  if (k > 0) {
    in.con.keyLookahead = static_cast<std::uint8_t>(k);
    in.con.lookaheadExtended = extended;
    // A key kept here is the run loop's to take before the next statement.
    in.exec.LookBeforeNextStatement();
    return true;
  }
  if (k < 0) LeaveIfHostEnded(in);
  return false;
}

std::uint8_t ReadKey(Interpreter& in) {
  std::uint8_t k = in.con.keyLookahead;
  if (k != 0) {
    in.con.keyLookahead = 0;
    in.con.lastKeyExtended = in.con.lookaheadExtended;
  } else {
    FlushOutput(in);
    k = WaitForKeyByte(in);
  }
  return k == kDelete ? kBackspace : k;
}

int FilterPauseBreak(Interpreter& in, std::uint8_t key) {
  if (in.ConfigByte(machine::cfg::kStripKeyBit7) != 0) key &= 0x7F;
  // The key that ends a pause is the key passed on (a second Ctrl-S too).
  if (key == kCtrlS) key = ReadKey(in);
  if (key != kCtrlC) return key;
  in.con.breakSeen = 0xFF;
  if ((in.con.breakEnabled & 1) == 0) return kIgnoredBreak;
  in.up.breakOut(in);
  return kContinuedBreak;
}

void CheckTypedKey(Interpreter& in) {
  const std::uint8_t k = ReadKey(in);
  in.con.lastTypedKey = k;
  FilterPauseBreak(in, k);
}

void PollKeyboard(Interpreter& in) {
  if (in.TerminalType() == machine::kTerminalPc) {
    if (WindowChanged(in)) FitWindow(in);
    if (in.term.pcScreenDirty) RepaintPcScreen(in);
  }
  in.con.lastTypedKey = 0;
  if (KeyReady(in, /*breakKeysOnly=*/true)) CheckTypedKey(in);
}

// Only a running program with a time limit counts polls; every other wait
// blocks in the device until a key comes.  A break that CONT resumes comes
// back here and waits again with the limits as they were.
std::uint8_t WaitKeyTimed(Interpreter& in) {
  for (;;) {
    if (!in.exec.directMode && in.con.inputTimeLimit != 0) {
      FlushOutput(in);
      std::uint16_t polls = in.ConfigWord(machine::cfg::kPollsPerUnit);
      while (!KeyReady(in)) {
        // Exhausted input holds no key to wait for: the time limit would
        // only end the input again and again.
        if (in.devices.console->InputEnded()) machine::UpcallLeaveAtEndOfInput(in);
        in.devices.console->PacePoll();
        if (--polls != 0) continue;
        if (--in.con.inputTimeLimit == 0) return kCarriageReturn;
        polls = in.ConfigWord(machine::cfg::kPollsPerUnit);
      }
    }
    const int filtered = FilterPauseBreak(in, ReadKey(in));
    if (filtered == kIgnoredBreak) continue;
    if (filtered == kContinuedBreak) {
      NewLine(in);
      PrintMessage(in, machine::msg::kWaitContinued);
      NewLine(in);
      continue;
    }
    return static_cast<std::uint8_t>(filtered);
  }
}

}  // namespace tarn::console
