// Whether a program area read from a compact file is one the interpreter can
// walk safely.
#pragma once

#include "machine/interpreter.h"

namespace tarn::files {

using machine::Interpreter;
using platform::Position;

// The bytes from `start` to `end` must be ProgramLine records followed by
// the end marker 01h at `end`: each record 4..236 bytes long, numbered in
// ascending order within 1..65534, its text stepped unit by unit (line
// references whole, strings to their closing quote, a remark to the CR)
// reaching its one CR exactly at its last byte.
bool IsSoundProgram(const Interpreter& in, Position start, Position end);
// The same test for one record (a line the tokenizer made from a text file:
// a 97h byte typed outside a string would take the CR as its number).
bool IsSoundLine(const Interpreter& in, Position record);

}  // namespace tarn::files
