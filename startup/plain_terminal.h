// The terminal description of a batch run.
#pragma once

#include "machine/interpreter.h"

namespace tarn::startup {

using machine::Interpreter;

inline constexpr std::uint8_t kTerminalPlain = 'D';

// Replaces the terminal description in the data segment's copy of the
// block by the plain terminal's (type "D", no control strings, 25 x 80),
// whatever the executable was configured for: a script's output holds no
// cursor or colour sequences.  The message texts, the print zone width,
// the time unit and the key switches stay as configured; a block without
// message texts (an executable never configured) gets the English ones.
void UsePlainTerminal(Interpreter& in);

}  // namespace tarn::startup
