// The interpreter's top level.
#pragma once

#include "startup/interpreter.h"

namespace tarn::startup {

// Runs start-up, then whichever of the ready state, the command loop and
// the run loop a ControlTransfer names, for as long as the process lives.
// Leaves only by LeaveProcess (BYE, the end of input, a start-up refusal).
[[noreturn]] void RunInterpreter(Interpreter& in);

}  // namespace tarn::startup
