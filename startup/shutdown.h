// Leaving the interpreter.
//
// Every way out ends in LeaveInterpreter, which restores the terminal,
// flushes the output and throws LeaveProcess; the thread that runs the
// interpreter (main.cc) catches it and ends the process with its status.
#pragma once

#include "machine/interpreter.h"

namespace tarn::startup {

using machine::Interpreter;

// Thrown to end the process in an orderly way (terminal restored, output
// flushed, files closed by whoever leaves); caught by main.
struct LeaveProcess {
  int exitStatus;
};

// Exit statuses: a program that ended, one that failed (an untrapped error,
// the end of the input in a batch run), and a start-up that could not go on
// (bad options, no such program, too little memory, no configuration).
inline constexpr int kEndedStatus = 0;
inline constexpr int kFailedStatus = 1;
inline constexpr int kStartRefusedStatus = 2;

// Restores the terminal, flushes the output and ends the process.
[[noreturn]] void LeaveInterpreter(Interpreter& in, int exitStatus = 0);
// BYE: closes all files, prints CR LF twice, leaves.
void ByeStatement(Interpreter& in);
// The end of standard input (a pipe or file that is exhausted): as BYE,
// with exit status 1 when the last program run ended in an untrapped
// error, else 0.  A batch run leaves without the two new lines, with 1: its
// program wanted input that was not there.
[[noreturn]] void LeaveAtEndOfInput(Interpreter& in);
// The end of a batch run's program (END, STOP, its last line, an untrapped
// error): closes all files and leaves, 1 after an error, else 0.
[[noreturn]] void LeaveBatch(Interpreter& in);
// A signal that ends the process (SIGTERM, SIGHUP, SIGINT, ...): closes all
// files so that what was written is complete, restores the terminal and
// leaves with status 128 + the signal number, as a shell reports a process
// ended by that signal.
[[noreturn]] void LeaveOnSignal(Interpreter& in, int signalNumber = 15);
// The last defence, for a failure that reached the outermost level: closes
// every channel (last block and end mark), flushes the output and the
// printer and restores the terminal.  Never throws.
void SaveWhatCanBeSaved(Interpreter& in);

}  // namespace tarn::startup
