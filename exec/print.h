// PRINT, LPRINT and the % format item.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

void PrintStatement(Interpreter& in);
void LprintStatement(Interpreter& in);
// At the "%": reads the format item into currentFormat (and defaultFormat
// with "#").  Errors 36, 81.
void ParseFormatItem(Interpreter& in);

}  // namespace tarn::exec
