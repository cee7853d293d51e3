// Keyboard polling, key waits and line input.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::console {

using machine::Interpreter;

inline constexpr std::uint8_t kCtrlC = 0x03;
inline constexpr std::uint8_t kCtrlS = 0x13;

// Whether a key waits.  With breakKeysOnly (the polled checks of a running
// program) a key is seen only when it is Ctrl-C or Ctrl-S, so that typed-
// ahead lines on a pipe stay for the reads.
bool KeyReady(Interpreter& in, bool breakKeysOnly = false);
// Leaves in order when the host has asked the process to end (a signal:
// status 128 + its number) or the display has gone (as at the end of the
// input); otherwise returns.
void LeaveIfHostEnded(Interpreter& in);
// Waits for the next key from the console device as it comes (a byte, or a
// terminal's named key: platform/key_reader.h); leaves the interpreter at
// the end of the input or on a termination signal.  After a change of the
// window the screen is fitted to it (terminal_window.h); on a terminal with
// cursor addressing kWindowChangedKey then tells the caller.
int WaitForKey(Interpreter& in);
// Waits for one key; DEL (7Fh) comes back as backspace (08h).  A
// terminal's named keys other than Esc are dropped.
std::uint8_t ReadKey(Interpreter& in);
// Reads the waiting key into lastTypedKey and applies Ctrl-S and Ctrl-C.
void CheckTypedKey(Interpreter& in);
// lastTypedKey = 0, then CheckTypedKey if a break key waits.
void PollKeyboard(Interpreter& in);
// Result of FilterPauseBreak: the key to use, kIgnoredBreak (a Ctrl-C while
// the break is off), or kContinuedBreak (a Ctrl-C that stopped the program,
// which CONT has since resumed).  In direct mode a break does not return.
inline constexpr int kIgnoredBreak = -1;
inline constexpr int kContinuedBreak = -2;
int FilterPauseBreak(Interpreter& in, std::uint8_t key);
// Waits for a key counting time units; a CR when inputTimeLimit runs out.
std::uint8_t WaitKeyTimed(Interpreter& in);
// A key of line input: an ordinary character or an editing action.
enum class InputAction : std::uint8_t { kCharacter, kEndLine, kErase, kCancel };
struct InputKey {
  InputAction action = InputAction::kCharacter;
  std::uint8_t character = 0;
};
// WaitKeyTimed and the classification of line input.
InputKey ReadInputKey(Interpreter& in);
// Reads one line into lineBuffer, ended by CR (AUTO numbers, editing keys,
// INPUT's limits).
void ReadLine(Interpreter& in);

}  // namespace tarn::console
