// GOTO, GOSUB, RETURN, ON, EXIT, IF, FOR and NEXT.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

void GotoStatement(Interpreter& in);
void GosubStatement(Interpreter& in);
void ReturnStatement(Interpreter& in);
void OnStatement(Interpreter& in);
void ExitStatement(Interpreter& in);
void IfStatement(Interpreter& in);
void ForStatement(Interpreter& in);
void NextStatement(Interpreter& in);

}  // namespace tarn::exec
