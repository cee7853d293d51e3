// The program-store and listing commands of the statement table.
#pragma once

#include "machine/interpreter.h"

namespace tarn::program {

using machine::Interpreter;

// SCRATCH | SCR
void ScratchStatement(Interpreter& in);
// CLEAR
void ClearStatement(Interpreter& in);
// DEL [range]
void DelCommand(Interpreter& in);
// REN [start][,step]
void RenCommand(Interpreter& in);
// LIST [range]
void ListCommand(Interpreter& in);
// LLIST [range]
void LlistStatement(Interpreter& in);
// Every line as LIST shows it, without LIST's leading blank lines and
// without the break check (the listing of a file outside a session).
void ListWholeProgram(Interpreter& in);

}  // namespace tarn::program
