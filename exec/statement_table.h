// The StatementTable: one handler per token 9Ah..D8h, indexed by token - 9Ah.
// Each handler is called with the TextPointer just after its keyword.
#pragma once

#include <array>
#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::exec {

using StatementHandler = void (*)(machine::Interpreter&);

inline constexpr std::uint8_t kFirstStatementToken = 0x9A;
inline constexpr int kStatementTableSize = 0xD8 - 0x9A + 1;  // 63

extern const std::array<StatementHandler, kStatementTableSize> kStatementTable;

}  // namespace tarn::exec
