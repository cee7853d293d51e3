// DOS's string output (function 09h): bytes straight to the console up to a
// dollar sign, outside the console layer and its column count.  Start-up
// uses it for the notices it prints before, or instead of, the console
// being set up.
#pragma once

#include <string_view>

#include "machine/interpreter.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;

// Prints the text at data position p up to its "$" (not printed).  A text
// without one ends at the end of the segment.
void DosPrintString(Interpreter& in, Position p);
// Prints `text` as it stands.
void DosPrintText(Interpreter& in, std::string_view text);

}  // namespace tarn::startup
