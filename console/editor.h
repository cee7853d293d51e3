// The full-screen program editor.
#pragma once

#include <cstdint>

#include "startup/interpreter.h"

namespace tarn::console {

// EDIT [range]
void EditCommand(startup::Interpreter& in);
// Edits the program on the whole screen from the record at `firstLine`,
// with the cursor first at `startColumn` (0 = none).  Does not return.
[[noreturn]] void EditProgram(startup::Interpreter& in, platform::Position firstLine,
                              std::uint8_t startColumn);

}  // namespace tarn::console
