// Running tokenised text statement after statement.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"
#include "machine/text.h"

namespace tarn::exec {

using machine::Interpreter;
using platform::Position;

// Executes the statement at the TextPointer (errors 42, 117).
void ExecuteStatement(Interpreter& in);
// Runs from the TextPointer until the program ends or control leaves it.
// `functionDepth` > 0 runs the body of a multi-line user function, and the
// loop returns when RETURN ends that call (see user_functions.h).
void RunLoop(Interpreter& in, int functionDepth = 0);
// What the run loop outside a function body does after the statement that
// started at `start` ran: nothing more when it jumped (the flag is
// cleared), else (a RETURN that ended a function call counts as none) the
// step to the next statement, remembered in that statement's cache entry;
// false when the program has ended.
bool StepAfterStatement(Interpreter& in, Position start);
// From the end of a statement to the start of the next one; false when the
// program has ended.  Error 42 on anything but ":", CR or the terminator.
bool NextStatementStart(Interpreter& in);
// Moves the TextPointer to the ":" or CR ending the current statement
// (REM: the CR), stepping over line references whole.
void SkipStatement(Interpreter& in);
// Skips statements until one begins with a or b; returns that token with the
// TextPointer just after it, or 0 at the end of the program.
std::uint8_t FindStatement(Interpreter& in, std::uint8_t a, std::uint8_t b);
// Finds the line numbered n (error 39) and continues execution at its text.
void GoToLine(Interpreter& in, std::uint16_t n);
// GoToLine's step once the line is found: `text` is its first text byte.
inline void JumpToText(Interpreter& in, platform::Position text) {
  in.exec.textPointer = text;
  // A new line starts: a THEN part that jumped here has ended.
  in.exec.statementTerminator = machine::kCarriageReturn;
  in.exec.jumped = true;
}

}  // namespace tarn::exec
