// INPUT.
#pragma once

#include "startup/interpreter.h"

namespace tarn::exec {

void InputStatement(startup::Interpreter& in);

}  // namespace tarn::exec
