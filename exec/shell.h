// SHELL: runs a command through the command processor.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

// SHELL [command]: in direct mode the rest of the typed line (blanks before
// it skipped, double quotes removed), in a program a string expression.
void RunShell(machine::Interpreter& in);

}  // namespace tarn::exec
