// The system statements: ports, memory, cursor, timing, DOS and switches.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

void OutStatement(Interpreter& in);
void PokeStatement(Interpreter& in);
void WaitStatement(Interpreter& in);
void CursorStatement(Interpreter& in);
// Stores the first match counted from 1, or 0 for none: "CD" in "ABCD" gives 3, an empty pattern
// gives 1.
void SearchStatement(Interpreter& in);
void PauseStatement(Interpreter& in);
void GraphicsStatement(Interpreter& in);
// Repeats only the first character of the text through the target's whole room; an empty text
// raises an error.
void FillStatement(Interpreter& in);
void SystemStatement(Interpreter& in);
void SegmentStatement(Interpreter& in);
void ShellStatement(Interpreter& in);
void SetStatement(Interpreter& in);
void EraseStatement(Interpreter& in);

}  // namespace tarn::exec
