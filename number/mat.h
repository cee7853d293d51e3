// The matrix statement MAT.
#pragma once

#include "startup/interpreter.h"

namespace tarn::number {

void MatStatement(startup::Interpreter& in);

}  // namespace tarn::number
