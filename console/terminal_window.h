// The screen in the host's window.
//
//   cursor-addressed terminal  the screen follows the window, as far as the
//                              configured size allows: a smaller window gives
//                              fewer rows or columns, at start and whenever
//                              the window changes (the screen image keeps the
//                              room of the configured size)
//   PC screen                  stays the PC's 80 x 25, which programs address;
//                              a smaller window shows its top left part, and
//                              says so once on standard error
//
// Every change of the window repaints: the PC screen at once, the editor's
// page at its next key.
#pragma once

#include "machine/interpreter.h"

namespace tarn::console {

using machine::Interpreter;

// Takes in the window's present size (from TerminalInit, and after every
// change); on the PC it also has the screen painted anew.
void FitWindow(Interpreter& in);
// A cursor-addressed terminal's screen takes the size FitWindow found, as
// far as the configured size allows: at start, and where the editor draws
// its page anew.  Nothing on the PC.
void ApplyWindowSize(Interpreter& in);
// Whether the window has changed since FitWindow last looked.
bool WindowChanged(Interpreter& in);

}  // namespace tarn::console
