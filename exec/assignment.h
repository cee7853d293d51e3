// LET, DIM and COM.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

void LetStatement(Interpreter& in);
void DimStatement(Interpreter& in);
void ComStatement(Interpreter& in);

}  // namespace tarn::exec
