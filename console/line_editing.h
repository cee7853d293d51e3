// The ready prompt at a terminal: a command history and editing inside the
// line.  Up and Down recall the lines typed at the ready prompt in this
// session; Left, Right, Home, End, Delete and Backspace edit anywhere in
// the line; what the line shows when Enter is pressed is exactly what the
// command level receives.  Every other key acts as in line input: Ctrl-X
// cancels the line, Ctrl-C breaks, Ctrl-S pauses, and a control key typed
// after text enters the line as a backslash and its letter.
//
// Only at an interactive terminal that the interpreter can move the cursor
// on (the PC console and the ANSI terminal type "@"), with --no-history not
// given, not in a batch run, and AUTO off.  INPUT, pipes and files keep the
// plain line input.
#pragma once

#include "machine/interpreter.h"

namespace tarn::console {

using machine::Interpreter;

// Whether the next command line is read with history and editing.
bool LineEditingApplies(const Interpreter& in);
// Reads the command level's line into lineBuffer, ended by CR: with
// history and editing where they apply, else with ReadLine.
void ReadCommandLine(Interpreter& in);

}  // namespace tarn::console
