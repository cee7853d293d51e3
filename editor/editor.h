// The full-screen program editor.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::editor {

// EDIT [range]
void EditCommand(machine::Interpreter& in);
// Edits the program on the whole screen from the record at `firstLine`,
// with the cursor first at `startColumn` (0 = none).  Does not return.
[[noreturn]] void EditProgram(machine::Interpreter& in, platform::Position firstLine,
                              std::uint8_t startColumn);

}  // namespace tarn::editor
