// INPUT.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

void InputStatement(machine::Interpreter& in);

}  // namespace tarn::exec
