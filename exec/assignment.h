// LET, DIM and COM.
#pragma once

#include "startup/interpreter.h"

namespace tarn::exec {

using startup::Interpreter;

void LetStatement(Interpreter& in);
void DimStatement(Interpreter& in);
void ComStatement(Interpreter& in);

}  // namespace tarn::exec
