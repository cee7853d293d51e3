// The editor's changes within the cursor row: typing, erasing, deleting
// and the moves along the row.  Nothing here commits the row except the
// move down of EraseToEndAndDown.
#include "console/terminal.h"
#include "editor/editor_internal.h"

namespace tarn::editor {

using console::CellAddress;
using console::MoveCells;
using console::PositionCursor;
using console::PutCell;
using console::RedrawRow;
using console::SendImageChar;
using console::TerminalSend;

namespace cfg = machine::cfg;

// Typing a character: inserted or over the cell at the cursor.  With
// skipLastCell the bottom-right cell is stored but never sent, and the
// cursor stays there.
void TypeCharacter(Interpreter& in, std::uint8_t c) {
  const std::uint8_t row = CursorRow(in), column = CursorColumn(in);
  const std::uint8_t last = static_cast<std::uint8_t>(Columns(in) - 1);
  const std::uint16_t cell = CellAddress(in, row, column);
  if (in.editor.insertMode) {
    MoveCells(in, cell, static_cast<std::uint16_t>(cell + 2), 2u * (last - column));
    PutCell(in, cell, c);
    RedrawRow(in);
  } else {
    PutCell(in, cell, c);
    const bool bottomRight = row == Rows(in) - 1 && column == last;
    if (in.ConfigByte(cfg::kSkipLastCell) != 0 && bottomRight) return;
    SendImageChar(in, c);
  }
  if (column < last) SetCursor(in, row, static_cast<std::uint8_t>(column + 1));
  PositionCursor(in);
}

// Backspace closes the gap, as in every editor of today: the cursor moves
// one cell left and the rest of the row moves up to it.  At column 0 there
// is nothing to its left and nothing changes.
void EraseLeft(Interpreter& in) {
  const std::uint8_t column = CursorColumn(in);
  if (column == 0) return;
  SetCursor(in, CursorRow(in), static_cast<std::uint8_t>(column - 1));
  DeleteCharacter(in);
  PositionCursor(in);
}

void DeleteCharacter(Interpreter& in) {
  const std::uint8_t row = CursorRow(in), column = CursorColumn(in);
  const std::uint8_t last = static_cast<std::uint8_t>(Columns(in) - 1);
  const std::uint16_t cell = CellAddress(in, row, column);
  MoveCells(in, static_cast<std::uint16_t>(cell + 2), cell, 2u * (last - column));
  PutCell(in, CellAddress(in, row, last), ' ');
  RedrawRow(in);
}

// Blanks from the cursor to the end of the row, then down (committing the
// shortened row) to column 0.
void EraseToEndAndDown(Interpreter& in) {
  const std::uint8_t row = CursorRow(in);
  for (int c = CursorColumn(in); c < Columns(in); ++c) {
    PutCell(in, CellAddress(in, row, c), ' ');
  }
  RedrawRow(in);
  CursorDown(in, /*commit=*/true);
  SetCursor(in, CursorRow(in), 0);
  PositionCursor(in);
}

// Tab stops at columns 7, 15, 23...; none beyond the last column.
void Tab(Interpreter& in) {
  const int t = CursorColumn(in);
  const int next = t % 8 == 7 ? t + 8 : t + 7 - t % 8;
  if (next < Columns(in)) {
    SetCursor(in, CursorRow(in), static_cast<std::uint8_t>(next));
    PositionCursor(in);
  }
}

// One column left or right, stopping at the edges.
void MoveColumn(Interpreter& in, int delta) {
  const int column = CursorColumn(in) + delta;
  if (column >= 0 && column < Columns(in)) {
    SetCursor(in, CursorRow(in), static_cast<std::uint8_t>(column));
  }
  PositionCursor(in);
}

void StartOfRow(Interpreter& in) {
  SetCursor(in, CursorRow(in), 0);
  PositionCursor(in);
}

}  // namespace tarn::editor
