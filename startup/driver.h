// The interpreter's top level.
#pragma once

#include "machine/control_transfer.h"
#include "machine/interpreter.h"

namespace tarn::startup {

using machine::Interpreter;

// Runs start-up, then whichever of the ready state, the command loop and
// the run loop a ControlTransfer names, for as long as the process lives.
// Leaves only by LeaveProcess (BYE, the end of input, a start-up refusal).
[[noreturn]] void RunInterpreter(Interpreter& in);
// The same loop for a machine that is already started, entering `first`
// (used by harnesses that set the machine up themselves).
[[noreturn]] void RunLevels(Interpreter& in, machine::Resume first);
// How many errors escaped every level below the loop and were reported by
// it as a last resort (for harnesses: each one is a fault to be found).
long StrayErrorCount();

}  // namespace tarn::startup
