// LET, DIM and COM.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

void LetStatement(Interpreter& in);
void DimStatement(Interpreter& in);
void ComStatement(Interpreter& in);

// The rest of a LET after its first assignment: ", variable = expression"
// as many times as they follow.
void ContinueLet(Interpreter& in);

}  // namespace tarn::exec
