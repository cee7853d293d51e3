// The lister: a stored line back to its text.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::program {

using machine::Interpreter;
using platform::Position;

// Writes the listed text of `record` at `out` (the line number in 5
// characters, a blank, the statements), ended by CR; updates indentLevel and
// the FOR mark.  Error 31 beyond 236 characters.  Returns the text length
// without the CR.
int ListLine(Interpreter& in, Position record, Position out);
// As ListLine, but a line too long to list gives -1 instead of error 31
// (for the error reporter, which must not fail while it reports).
int ListLineIfItFits(Interpreter& in, Position record, Position out);

}  // namespace tarn::program
