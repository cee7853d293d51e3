// The editor's vertical moves, scrolling, paging and finding.
#include <algorithm>

#include "console/output.h"
#include "console/terminal.h"
#include "editor/editor_internal.h"
#include "program/lister.h"
#include "program/store.h"

namespace tarn::editor {

using console::BusyWait;
using console::CellAddress;
using console::GetCell;
using console::PositionCursor;
using console::PutCell;
using console::RedrawRow;
using console::RedrawRowTrimmed;
using console::RefreshScreen;
using console::SendTerminalString;
using console::TerminalSend;

using platform::Position;

using machine::EditorState;

namespace cfg = machine::cfg;
using program::IsEndMarker;
using program::NextRecord;

namespace {

// RefreshScreen puts the terminal's cursor back; on the PC, where there is
// nothing to repaint, the cursor is placed here.
void RefreshPage(Interpreter& in) {
  // ShowPage fills the cells that RefreshScreen sends, and also sets cursorLine from the cursor's
  // row.
  ShowPage(in);
  RefreshScreen(in);
  if (!in.term.cursorAddressing) PositionCursor(in);
}

void HomeCursor(Interpreter& in) {
  SetCursor(in, 0, 0);
  in.editor.cursorLine = in.editor.topLine;
}

// A whole page, or half of one rounded up: 25 rows give 13 lines, 24 give 12.
int PageSize(const Interpreter& in) {
  const int rows = Rows(in);
  return in.ConfigByte(cfg::kWholePageStep) != 0 ? rows : (rows + 1) / 2;
}

// Whether the listed text of `record` contains the search text.
bool Matches(Interpreter& in, Position record) {
  // The comparison is byte for byte over the listed text, so case counts. Text longer than the
  // line never enters the loop, and a search length of 0 matches at once.
  const int length = program::ListLine(in, record, machine::kListBuffer);
  const int n = in.editor.searchLength;
  for (int start = 0; start + n <= length; ++start) {
    int k = 0;
    while (k < n && in.image.Byte(static_cast<Position>(machine::kListBuffer + start + k)) ==
                        in.editor.searchText[k]) {
      ++k;
    }
    if (k == n) return true;
  }
  return false;
}

}  // namespace

// Callers pass commit as false when the row is already committed or its line is gone. A commit
// that throws Restart ends the move before the cursor changes.
void CursorUp(Interpreter& in, bool commit) {
  if (commit) CommitRow(in);
  EditorState& e = in.editor;
  if (CursorRow(in) > 0) {
    SetCursor(in, static_cast<std::uint8_t>(CursorRow(in) - 1), CursorColumn(in));
    e.cursorLine = PreviousLine(in, e.cursorLine);
  } else {
    // The wrap goes to bottomRow, not the screen's last row, so on a short program the cursor
    // still lands on a line.
    SetCursor(in, e.bottomRow, CursorColumn(in));
    e.cursorLine = e.bottomLine;
  }
  PositionCursor(in);
}

void CursorDown(Interpreter& in, bool commit) {
  if (commit) CommitRow(in);
  EditorState& e = in.editor;
  if (CursorRow(in) + 1 <= e.bottomRow) {
    SetCursor(in, static_cast<std::uint8_t>(CursorRow(in) + 1), CursorColumn(in));
    e.cursorLine = NextRecord(in, e.cursorLine);
  } else {
    SetCursor(in, 0, CursorColumn(in));
    e.cursorLine = e.topLine;
  }
  PositionCursor(in);
}

void Home(Interpreter& in) {
  CommitRow(in);
  // The start column serves once: it is cleared here, and a later Home goes to column 0 unless it
  // is set again.
  SetCursor(in, 0, in.editor.editStartColumn);
  in.editor.editStartColumn = 0;
  in.editor.cursorLine = in.editor.topLine;
  PositionCursor(in);
}

void MiddleRow(Interpreter& in) {
  CommitRow(in);
  EditorState& e = in.editor;
  const int row = e.bottomRow / 2;
  Position line = e.topLine;
  // Records differ in length, so the middle line is reached by stepping from the top: bottomRow 9
  // gives row 4 after four steps.
  for (int r = 0; r < row; ++r) line = NextRecord(in, line);
  SetCursor(in, static_cast<std::uint8_t>(row), 0);
  e.cursorLine = line;
  PositionCursor(in);
}

void ScrollBack(Interpreter& in) {
  CommitRow(in);
  EditorState& e = in.editor;
  // At the first line the page cannot move, so the cursor does instead, wrapping from row 0 to the
  // bottom.
  if (e.topLine == FirstLine(in)) {
    CursorUp(in, /*commit=*/false);
    return;
  }
  e.topLine = PreviousLine(in, e.topLine);
  // This runs before the cursor goes to row 0 for the terminal's sake; afterwards ShowPage would
  // make the top line the cursor line.
  ShowPage(in);
  const std::uint8_t row = CursorRow(in), column = CursorColumn(in);
  SetCursor(in, 0, 0);
  PositionCursor(in);
  if (in.ConfigByte(cfg::kInsertLine) != 0) {
    SendTerminalString(in, cfg::kInsertLine);
    if (in.ConfigByte(cfg::kInsertRedrawMode) == 0) {
      RedrawRowTrimmed(in);
    } else {
      RedrawRow(in);
    }
  } else {
    RefreshScreen(in);
  }
  SetCursor(in, row, column);
  PositionCursor(in);
}

void ScrollForward(Interpreter& in) {
  CommitRow(in);
  EditorState& e = in.editor;
  // With the last line already showing, the cursor moves down instead of the page.
  if (IsLastLine(in, e.bottomLine)) {
    CursorDown(in, /*commit=*/false);
    return;
  }
  e.topLine = NextRecord(in, e.topLine);
  ShowPage(in);
  const std::uint8_t row = CursorRow(in), column = CursorColumn(in);
  // The line feed scrolls the terminal only from its last row, so the cursor goes there for the
  // moment and its own place is restored at the end.
  SetCursor(in, static_cast<std::uint8_t>(Rows(in) - 1), 0);
  PositionCursor(in);
  TerminalSend(in, 0x0A);
  BusyWait(in, in.ConfigWord(cfg::kLineFeedDelay));
  RedrawRowTrimmed(in);
  SetCursor(in, row, column);
  PositionCursor(in);
}

void PageBack(Interpreter& in) {
  CommitRow(in);
  EditorState& e = in.editor;
  if (e.topLine == FirstLine(in)) return;
  // The count stops early at the first line: a step of 12 from the fifth line moves only four.
  for (int k = 0; k < PageSize(in) && e.topLine != FirstLine(in); ++k) {
    e.topLine = PreviousLine(in, e.topLine);
  }
  RefreshPage(in);
}

void PageForward(Interpreter& in) {
  CommitRow(in);
  EditorState& e = in.editor;
  if (IsLastLine(in, e.bottomLine)) return;
  // Top and bottom advance together, and the loop ends once the last line is on the page, so
  // paging never runs past the program.
  for (int k = 0; k < PageSize(in) && !IsLastLine(in, e.bottomLine); ++k) {
    e.bottomLine = NextRecord(in, e.bottomLine);
    e.topLine = NextRecord(in, e.topLine);
  }
  RefreshPage(in);
}

void Find(Interpreter& in) {
  // The prompt overwrites the two bottom rows, which may include the cursor row, so its changes
  // are stored first.
  CommitRow(in);
  EditorState& e = in.editor;
  const std::uint8_t rows = Rows(in), columns = Columns(in);
  const auto promptRow = static_cast<std::uint8_t>(rows - 1);
  for (int c = 0; c < columns; ++c) {
    PutCell(in, CellAddress(in, rows - 2, c), '-');
    PutCell(in, CellAddress(in, promptRow, c), ' ');
  }
  // RedrawRow works on the cursor's row, hence a move before each call.
  SetCursor(in, static_cast<std::uint8_t>(rows - 2), 0);
  RedrawRow(in);
  SetCursor(in, promptRow, 0);
  RedrawRow(in);
  SendTerminalString(in, cfg::kCursorOn);
  const bool pc = in.TerminalType() == machine::kTerminalPc;
  const std::uint8_t cancel = in.ConfigByte(cfg::kEditKeys + kLeaveKeyEntry);
  int length = 0;
  for (;;) {
    std::uint8_t k = EditorKey(in, /*typedOnly=*/true) & 0x7F;
    if (pc && k == 0) {
      // A PC extended key (arrows, function keys) means nothing here; its
      // scan code is not a typed letter.
      EditorKey(in);
      continue;
    }
    // Escape is replaced by the key that follows it, and the tests below see only that key.
    if (k == 0x1B) k = EditorKey(in, /*typedOnly=*/true) & 0x7F;
    // Cancelling leaves searchText as it was, since typed text stays in the prompt cells until
    // Enter.
    if (k == cancel) {
      HomeCursor(in);
      RefreshPage(in);
      return;
    }
    if (k == 0x0D) {
      if (length == 0) continue;
      break;
    }
    if (k == 0x08 || k == 0x7F) {
      if (length > 0) {
        --length;
        // Off the PC, a blank with its high bit set marks the typing place. Erasing from length 3
        // to 2 puts it in cell 2 and clears the old mark in cell 3.
        PutCell(in, CellAddress(in, promptRow, length), pc ? ' ' : 0xA0);
        if (!pc && length + 1 < columns) PutCell(in, CellAddress(in, promptRow, length + 1), ' ');
        SetCursor(in, promptRow, static_cast<std::uint8_t>(length));
        RedrawRow(in);
      }
      continue;
    }
    // The text stays within the prompt row and the search buffer, which
    // is narrower than a wide screen.
    const int room = std::min<int>(columns - 1, static_cast<int>(e.searchText.size()) - 1);
    if (k < 0x20 || length >= room) continue;
    PutCell(in, CellAddress(in, promptRow, length), k);
    ++length;
    if (!pc && length < columns) PutCell(in, CellAddress(in, promptRow, length), 0xA0);
    SetCursor(in, promptRow, static_cast<std::uint8_t>(length));
    if (pc) {
      PositionCursor(in);
    } else {
      TerminalSend(in, k);
    }
  }
  const std::uint8_t first = GetCell(in, CellAddress(in, promptRow, 0));
  // A lone digit is not searched for but jumps by tenths of the program's bytes: for a program
  // from 1000 to 3000, 5 aims at 2000.
  if (length == 1 && first >= '0' && first <= '9') {
    const int span = (in.ProgramEnd() - in.ProgramStart()) / 10;
    const auto target = static_cast<Position>(in.ProgramStart() + (first - '0') * span);
    e.topLine = program::FindLineAt(in, target);
    // The end marker is not a line to show, so the page then starts at the last line.
    if (IsEndMarker(in, e.topLine)) e.topLine = PreviousLine(in, e.topLine);
    HomeCursor(in);
    RefreshPage(in);
    return;
  }
  for (int c = 0; c < length; ++c) e.searchText[c] = GetCell(in, CellAddress(in, promptRow, c));
  e.searchLength = static_cast<std::uint8_t>(length);
  FindNext(in);
}

void FindNext(Interpreter& in) {
  EditorState& e = in.editor;
  // The search starts after the top line, not the cursor line, so repeating it steps on from a
  // match that was put at the top.
  Position line = IsLastLine(in, e.topLine) ? FirstLine(in) : NextRecord(in, e.topLine);
  while (!IsEndMarker(in, line) && !Matches(in, line)) line = NextRecord(in, line);
  // Without a match before the end, the page returns to the first line, whether or not that line
  // contains the text.
  e.topLine = IsEndMarker(in, line) ? FirstLine(in) : line;
  HomeCursor(in);
  RefreshPage(in);
}

}  // namespace tarn::editor
