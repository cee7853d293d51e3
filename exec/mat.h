// The matrix statement MAT.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

void MatStatement(machine::Interpreter& in);

}  // namespace tarn::exec
