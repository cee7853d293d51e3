// Helpers shared by the terminal driver's files.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::console::detail {

using machine::Interpreter;
using platform::Position;
namespace cfg = machine::cfg;

// The cursor lives in the configuration block, in the same two bytes the editor's SetCursor
// writes, so driver and editor share one position.
inline std::uint8_t CursorRow(const Interpreter& in) {
  return in.ConfigByte(cfg::kCursorRow);
}
inline std::uint8_t CursorColumn(const Interpreter& in) {
  return in.ConfigByte(cfg::kCursorColumn);
}
// Only stores the row: the terminal's own cursor stays where it is until PositionCursor runs.
inline void SetCursorRow(Interpreter& in, int row) {
  in.SetConfigByte(cfg::kCursorRow, static_cast<std::uint8_t>(row));
}
inline void SetCursorColumn(Interpreter& in, int column) {
  in.SetConfigByte(cfg::kCursorColumn, static_cast<std::uint8_t>(column));
}

inline bool IsPc(const Interpreter& in) {
  return in.TerminalType() == machine::kTerminalPc;
}

// Two bytes a cell at the present size, so 25 rows of 80 columns give 4000; the result shrinks
// when ApplyWindowSize lowers rows or columns.
inline std::uint32_t ImageBytes(const Interpreter& in) {
  return 2u * in.term.rows * in.term.columns;
}
inline std::uint32_t RowBytes(const Interpreter& in) {
  return 2u * in.term.columns;
}

// The length of the TerminalString at config offset `field`.
inline std::uint8_t StringLength(const Interpreter& in, int field) {
  // The length byte comes first, so 0 means an empty string.
  return in.ConfigByte(field);
}

}  // namespace tarn::console::detail
