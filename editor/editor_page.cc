// The editor's page: showing program lines on the screen image and storing
// an edited row back into the program.
#include <algorithm>
#include <array>

#include "console/output.h"
#include "console/terminal.h"
#include "console/terminal_window.h"
#include "editor/editor_internal.h"
#include "machine/error_codes.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/lister.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::editor {

using console::CellAddress;
using console::ClearScreen;
using console::GetCell;
using console::NewLine;
using console::PrintMessage;
using console::PutCell;
using console::SendTerminalString;

using platform::Position;

using machine::EditorState;

namespace cfg = machine::cfg;
using program::IsEndMarker;
using program::NextRecord;
using program::RecordNumber;

Position PreviousLine(Interpreter& in, Position record) {
  Position previous = FirstLine(in);
  for (Position p = previous; p < record && !IsEndMarker(in, p); p = NextRecord(in, p)) {
    previous = p;
  }
  return previous;
}

namespace {

// A record of a number and CR alone: length, number, CR.
constexpr std::uint8_t kEmptyRecordBytes = 4;

// The listed text of a record without its leading blanks: start and length
// in the list buffer.
struct ListedText {
  Position start;
  int length;
};
ListedText Listed(Interpreter& in, Position record) {
  const int length = program::ListLine(in, record, machine::kListBuffer);
  int skip = 0;
  while (skip < length &&
         in.image.Byte(static_cast<Position>(machine::kListBuffer + skip)) == ' ') {
    ++skip;
  }
  return {static_cast<Position>(machine::kListBuffer + skip), length - skip};
}

// Characters of the cursor row up to its last non-blank cell, ended by CR.
// A screen wider than the line buffer gives only what the buffer holds.
int RowText(Interpreter& in, std::uint8_t row, Position out) {
  int last = -1;
  const int columns = std::min<int>(Columns(in), machine::kLineBufferChars);
  for (int c = 0; c < columns; ++c) {
    if ((GetCell(in, CellAddress(in, row, c)) & 0x7F) != ' ') last = c;
  }
  for (int c = 0; c <= last; ++c) {
    in.image.SetByte(static_cast<Position>(out + c), GetCell(in, CellAddress(in, row, c)));
  }
  in.image.SetByte(static_cast<Position>(out + last + 1), machine::kCarriageReturn);
  return last + 1;
}

// Recomputes the lines of the rows after the program moved under them.
void LocateRows(Interpreter& in) {
  Position line = in.editor.topLine;
  for (int row = 0; row <= in.editor.bottomRow && !IsEndMarker(in, line); ++row) {
    if (row == CursorRow(in)) in.editor.cursorLine = line;
    in.editor.bottomLine = line;
    if (row < in.editor.bottomRow) line = NextRecord(in, line);
  }
}

// Whether the row still shows what ShowPage wrote for a line wider than
// the screen: its first screen-width characters, trailing blanks dropped.
bool ShowsWideLineUnchanged(Interpreter& in, Position record, int rowLength) {
  const ListedText text = Listed(in, record);
  if (text.length <= Columns(in)) return false;
  int shown = Columns(in);
  while (shown > 0 && in.image.Byte(static_cast<Position>(text.start + shown - 1)) == ' ') --shown;
  if (rowLength != shown) return false;
  for (int c = 0; c < shown; ++c) {
    if (in.image.Byte(static_cast<Position>(machine::kLineBuffer + c)) !=
        in.image.Byte(static_cast<Position>(text.start + c))) {
      return false;
    }
  }
  return true;
}

// Back to the ready state.  A changed program has set programChanged, so
// the command level clears the variables it may have overlaid before the
// next direct line, as after a line typed there.
[[noreturn]] void NoticeAndLeave(Interpreter& in) {
  in.exec.contAllowed = false;
  program::EnterReady(in);
}

}  // namespace

void ShowPage(Interpreter& in) {
  EditorState& e = in.editor;
  e.insertMode = false;
  Position line = e.topLine;
  e.bottomLine = e.topLine;
  e.bottomRow = 0;
  for (int row = 0; row < Rows(in); ++row) {
    int written = 0;
    if (!IsEndMarker(in, line)) {
      const ListedText text = Listed(in, line);
      written = std::min<int>(text.length, Columns(in));
      for (int c = 0; c < written; ++c) {
        PutCell(in, CellAddress(in, row, c), in.image.Byte(static_cast<Position>(text.start + c)));
      }
      if (row == CursorRow(in)) e.cursorLine = line;
      e.bottomLine = line;
      e.bottomRow = static_cast<std::uint8_t>(row);
      line = NextRecord(in, line);
    }
    for (int c = written; c < Columns(in); ++c) PutCell(in, CellAddress(in, row, c), ' ');
  }
}

void CommitRow(Interpreter& in) {
  EditorState& e = in.editor;
  const std::uint8_t row = CursorRow(in);
  const int length = RowText(in, row, machine::kLineBuffer);
  // A line wider than the screen shows only its beginning.  While the row
  // still reads exactly as that beginning the line is left whole; a changed
  // row is stored as it stands, so what was hidden is gone.
  if (!IsEndMarker(in, e.cursorLine) && ShowsWideLineUnchanged(in, e.cursorLine, length)) {
    e.insertMode = false;
    return;
  }
  if (!program::Tokenize(in)) {
    ClearScreen(in);
    LeaveEditorScreen(in);
    NewLine(in);
    PrintMessage(in, machine::msg::kEditorNotice53);
    SendTerminalString(in, cfg::kHighlightOff);
    SendTerminalString(in, cfg::kEditorLeave);
    NoticeAndLeave(in);
  }
  const Position record = machine::kLineRecord;
  const std::uint16_t number = RecordNumber(in, record);
  const std::uint8_t newLength = in.image.Byte(record);
  // A row left holding only its own number deletes the line, as that
  // number typed at the command level would: a line without text is not a
  // line the rest of the interpreter lists or runs.
  const bool hasText = newLength > kEmptyRecordBytes;
  if (hasText && !IsEndMarker(in, e.cursorLine) && number == RecordNumber(in, e.cursorLine)) {
    // The same number: the row replaces its line in place.
    const std::uint8_t oldLength = in.image.Byte(e.cursorLine);
    const Position after = NextRecord(in, e.cursorLine);
    const Position end = in.ProgramEnd();
    if (newLength > oldLength) program::CheckProgramRoom(in, newLength - oldLength);
    const auto moved = static_cast<Position>(e.cursorLine + newLength);
    in.image.Move(moved, after, static_cast<std::uint32_t>(end - after + 1));
    in.image.Move(e.cursorLine, record, newLength);
    in.SetProgramEnd(static_cast<Position>(end + newLength - oldLength));
    in.prog.programChanged = true;
    e.insertMode = false;
    LocateRows(in);
    return;
  }
  program::InsertLine(in);
  const program::FoundLine found = program::FindLine(in, number);
  EnsureProgram(in);
  Position first = found.record;
  if (IsEndMarker(in, first)) first = PreviousLine(in, first);
  throw Restart{first};
}

void Leave(Interpreter& in) {
  SendTerminalString(in, cfg::kHighlightOff);
  SendTerminalString(in, cfg::kEditorLeave);
  SendTerminalString(in, cfg::kCursorOn);
  ClearScreen(in);
  LeaveEditorScreen(in);
  NoticeAndLeave(in);
}

// The window changed: the page is drawn again at the size the window
// allows.  The cursor row may hold changes not yet committed: its cells
// are carried over, and when the window lost the cursor's row the page
// moves up so that the cursor line stays, on the last row.
void FitPageToWindow(Interpreter& in) {
  EditorState& e = in.editor;
  const int oldColumns = Columns(in);
  const int row = CursorRow(in);
  std::array<std::uint8_t, 256> cells{};
  for (int c = 0; c < oldColumns; ++c) cells[c] = GetCell(in, CellAddress(in, row, c));
  const bool insert = e.insertMode;
  console::ApplyWindowSize(in);
  const int lastRow = Rows(in) - 1;
  for (int r = row; r > lastRow; --r) e.topLine = NextRecord(in, e.topLine);
  const int column = std::min<int>(CursorColumn(in), Columns(in) - 1);
  SetCursor(in, static_cast<std::uint8_t>(std::min(row, lastRow)),
            static_cast<std::uint8_t>(column));
  ShowPage(in);
  for (int c = 0; c < std::min<int>(oldColumns, Columns(in)); ++c) {
    PutCell(in, CellAddress(in, CursorRow(in), c), cells[c]);
  }
  e.insertMode = insert;
  console::RefreshScreen(in);
  console::PositionCursor(in);
}

void EnterEditorScreen(Interpreter& in) {
  EditorState& e = in.editor;
  if (e.onAlternateScreen || in.TerminalType() == machine::kTerminalPc) return;
  // Output goes on at the start of the line below EDIT, where a shell
  // would also be given the screen back should the process end here.
  const bool newLine = in.con.outputColumn != 0;
  e.onAlternateScreen = in.devices.console->UseAlternateScreen(true, newLine);
  e.outputColumnBefore = e.onAlternateScreen && newLine ? 0 : in.con.outputColumn;
}

void LeaveEditorScreen(Interpreter& in) {
  EditorState& e = in.editor;
  if (!e.onAlternateScreen) return;
  e.onAlternateScreen = false;
  console::FlushOutput(in);
  in.devices.console->UseAlternateScreen(false);
  in.con.outputColumn = e.outputColumnBefore;
}

}  // namespace tarn::editor
