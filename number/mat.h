// The matrix statement MAT.
#pragma once

#include "machine/interpreter.h"

namespace tarn::number {

void MatStatement(machine::Interpreter& in);

}  // namespace tarn::number
