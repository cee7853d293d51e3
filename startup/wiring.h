// The interpreter as it runs: made on its devices with the upcalls of the
// higher floors filled in.
#pragma once

#include <memory>

#include "machine/interpreter.h"

namespace tarn::startup {

// The StatementTable and the handlers the lower floors call upward.
const machine::Upcalls& StandardUpcalls();

// A new interpreter on these devices, wired with StandardUpcalls().  The
// emulated memory is a megabyte, so it lives on the heap.
std::unique_ptr<machine::Interpreter> MakeInterpreter(const machine::Devices& devices);

}  // namespace tarn::startup
