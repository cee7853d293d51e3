// READ, DATA, RESTORE and REM.
#pragma once

#include <cstdint>

#include "startup/interpreter.h"

namespace tarn::exec {

using startup::Interpreter;

void ReadStatement(Interpreter& in);
void DataStatement(Interpreter& in);
void RestoreStatement(Interpreter& in);
void RemStatement(Interpreter& in);
// RESTORE to the line numbered n (error 39), as ON ... RESTORE does.
void RestoreToLine(Interpreter& in, std::uint16_t n);
// TYP(0): 1 number, 2 string literal, 3 no DATA left; dataPosition unchanged.
int NextDataItemKind(Interpreter& in);

}  // namespace tarn::exec
