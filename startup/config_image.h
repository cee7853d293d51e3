// The configuration block this executable carries, as CONFIG left it in
// the file.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::startup {

using machine::Interpreter;

// Copies the carried block (kConfigBlockBytes bytes) to `to`.
void CopyCarriedConfigBlock(std::uint8_t* to);
// Copies it, or the block the host options supply instead, to its place in
// the data segment (position 256).
void LoadConfigBlock(Interpreter& in);

}  // namespace tarn::startup
