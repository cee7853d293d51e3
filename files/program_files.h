// Program files and the disk commands.
#pragma once

#include "startup/interpreter.h"

namespace tarn::files {

using startup::Interpreter;

// SAVE name [,T | ,C]
void SaveCommand(Interpreter& in);
// GET name
void GetCommand(Interpreter& in);
// APPEND name
void AppendCommand(Interpreter& in);
// XEQ name
void XeqStatement(Interpreter& in);
// CHAIN name
void ChainStatement(Interpreter& in);
// KILL name
void KillCommand(Interpreter& in);
// CAT [pattern] and DIR [pattern]
void CatalogCommand(Interpreter& in);

}  // namespace tarn::files
