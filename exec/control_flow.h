// GOTO, GOSUB, RETURN, ON, EXIT, IF, FOR and NEXT.
#pragma once

#include "startup/interpreter.h"

namespace tarn::exec {

using startup::Interpreter;

void GotoStatement(Interpreter& in);
void GosubStatement(Interpreter& in);
void ReturnStatement(Interpreter& in);
void OnStatement(Interpreter& in);
void ExitStatement(Interpreter& in);
void IfStatement(Interpreter& in);
void ForStatement(Interpreter& in);
void NextStatement(Interpreter& in);

}  // namespace tarn::exec
