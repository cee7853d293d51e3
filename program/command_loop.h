// The command level.
#pragma once

#include "machine/interpreter.h"

namespace tarn::program {

using machine::Interpreter;

// The ready state: unwinds to the top level, which shows the ready prompt
// (ShowReadyPrompt) and runs CommandLoop.  Never returns.
[[noreturn]] void EnterReady(Interpreter& in);
// Steps of the ready state before the command loop: printer off, a new line
// if needed, highlight off and cursor on, the ready message.
void ShowReadyPrompt(Interpreter& in);
// Clears contAllowed, then unwinds to EnterReady.
[[noreturn]] void ReturnToReady(Interpreter& in);
// Reads and executes typed lines until control is transferred.  When
// `nested`, it serves a stopped program (see exec/control_transfer.h).
[[noreturn]] void CommandLoop(Interpreter& in, bool nested = false);
void ExecuteDirectLine(Interpreter& in);
// AUTO [s][,i]
void AutoCommand(Interpreter& in);

}  // namespace tarn::program
