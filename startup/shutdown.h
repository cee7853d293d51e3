// Leaving the interpreter.
#pragma once

#include "startup/interpreter.h"

namespace tarn::startup {

// Thrown to end the process in an orderly way (terminal restored, output
// flushed, files closed by whoever leaves); caught by main.
struct LeaveProcess {
  int exitStatus;
};

// Restores the terminal, flushes the output and ends the process.
[[noreturn]] void LeaveInterpreter(Interpreter& in, int exitStatus = 0);
// The end of standard input: leaves as BYE does, with exit status 1 when the
// last program run ended in an untrapped error.
[[noreturn]] void LeaveAtEndOfInput(Interpreter& in);
// SIGTERM or SIGHUP: closes all channels so that written files are complete,
// restores the terminal and leaves.
[[noreturn]] void LeaveOnSignal(Interpreter& in);
// BYE: closes all files, prints CR LF twice, leaves.
void ByeStatement(Interpreter& in);

}  // namespace tarn::startup
