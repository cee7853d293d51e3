// READ, DATA, RESTORE and REM.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

void ReadStatement(Interpreter& in);
void DataStatement(Interpreter& in);
void RestoreStatement(Interpreter& in);
void RemStatement(Interpreter& in);
// RESTORE to the line numbered n (error 39), as ON ... RESTORE does.
void RestoreToLine(Interpreter& in, std::uint16_t n);
// TYP(0): 1 number, 2 string literal, 3 no DATA left; dataPosition unchanged.
int NextDataItemKind(Interpreter& in);
// Pushes the `length` characters at `from` as a string on the ControlStack
// (first character at the highest address), as READ and INPUT do before
// storing an item from the text.  Error 9 when they do not fit.
void PushTextString(Interpreter& in, platform::Position from, std::uint16_t length);

}  // namespace tarn::exec
