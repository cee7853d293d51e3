// Running the statements of the stored program from their decoded form
// (machine/statement_cache.h) instead of their text.
//
// A decoded statement does what its handler does, in the same order: it
// leaves the TextPointer where the handler would have it before anything
// that can fail, so an error is reported at the same place, and it writes
// the same ControlStack frames and variables.  What it no longer does is
// read the statement token, the variable's name, the "=" and the line
// number again, or search for the line.
#pragma once

#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

// Decodes the statement at d.start under d.terminator into d, in the
// current generation.  Statements it does not know, or knows only in forms
// it leaves to the text, keep StatementKind::kText; `retries` is how many
// more runs may try again, for a name that is not yet resolved.
void DecodeStatement(Interpreter& in, machine::DecodedStatement& d, std::uint8_t retries);
// Runs the decoded statement d, whose start is the TextPointer.
void RunDecoded(Interpreter& in, machine::DecodedStatement& d);

}  // namespace tarn::exec
