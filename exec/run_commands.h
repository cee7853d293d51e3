// RUN, CONT, STOP, END, TRACE and the break path.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

// RUN [n]
void RunCommand(Interpreter& in);
// CONT
void ContCommand(Interpreter& in);
// STOP
void StopStatement(Interpreter& in);
// END
void EndStatement(Interpreter& in);
// TRACE ON | TRACE OFF
void TraceStatement(Interpreter& in);
// The STOP action: report "STOP IN LINE n", then serve a nested command loop
// until CONT; returns into the interrupted operation, with the TextPointer
// restored.
void StopAndWait(Interpreter& in);
// What a recognised Ctrl-C does: the STOP action in a running program; in
// direct mode a backslash, a new line, AUTO off and back to the command
// level (does not return then).
void BreakOut(Interpreter& in);

}  // namespace tarn::exec
