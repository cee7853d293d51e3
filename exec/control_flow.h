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

// The parts of these that the decoded statements (decoded_statements.h)
// share with them.
// IF after its condition, at the THEN: the branch that `truth` selects.
void ContinueIf(Interpreter& in, bool truth);
// FOR after its variable's name, at the "=".  `d`: the decoded FOR's cache
// entry, which keeps the step to the loop's body; null for the handler.
void ForLoop(Interpreter& in, platform::Position variable, machine::DecodedStatement* d);

}  // namespace tarn::exec
