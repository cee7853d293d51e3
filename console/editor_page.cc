// The editor's page: showing program lines on the screen image and storing
// an edited row back into the program.
#include <algorithm>

#include "console/editor_internal.h"
#include "console/keyboard.h"
#include "console/output.h"
#include "console/terminal.h"
#include "exec/error_codes.h"
#include "exec/text.h"
#include "program/command_loop.h"
#include "program/lister.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::console::editor {

namespace cfg = startup::cfg;
using program::IsEndMarker;
using program::NextRecord;
using program::RecordNumber;

// The driver's working copies: a screen too large for the image has fewer
// rows there than configured.
std::uint8_t Rows(const Interpreter& in) {
  return in.term.rows;
}
std::uint8_t Columns(const Interpreter& in) {
  return in.term.columns;
}
std::uint8_t CursorRow(const Interpreter& in) {
  return in.ConfigByte(cfg::kCursorRow);
}
std::uint8_t CursorColumn(const Interpreter& in) {
  return in.ConfigByte(cfg::kCursorColumn);
}
void SetCursor(Interpreter& in, std::uint8_t row, std::uint8_t column) {
  in.SetConfigByte(cfg::kCursorRow, row);
  in.SetConfigByte(cfg::kCursorColumn, column);
}

Position FirstLine(const Interpreter& in) {
  return in.ProgramStart();
}

Position PreviousLine(Interpreter& in, Position record) {
  Position previous = FirstLine(in);
  for (Position p = previous; p < record && !IsEndMarker(in, p); p = NextRecord(in, p)) {
    previous = p;
  }
  return previous;
}

bool IsLastLine(const Interpreter& in, Position record) {
  return IsEndMarker(in, NextRecord(in, record));
}

namespace {

// A record of a number and CR alone: length, number, CR.
constexpr std::uint8_t kEmptyRecordBytes = 4;

// Puts the five-byte line "n REM" at `at`, moving the rest of the program up.
bool InsertRemLine(Interpreter& in, Position at, std::uint16_t n) {
  program::CheckProgramRoom(in, 5);
  const Position end = in.ProgramEnd();
  in.image.Move(static_cast<Position>(at + 5), at, static_cast<std::uint32_t>(end - at + 1));
  in.image.SetByte(at, 5);
  in.image.SetWord(static_cast<Position>(at + 1), n);
  in.image.SetByte(static_cast<Position>(at + 3), exec::tok::kRem);
  in.image.SetByte(static_cast<Position>(at + 4), exec::kCarriageReturn);
  in.SetProgramEnd(static_cast<Position>(end + 5));
  in.prog.programChanged = true;
  return true;
}

// The listed text of a record without its leading blanks: start and length
// in the list buffer.
struct ListedText {
  Position start;
  int length;
};
ListedText Listed(Interpreter& in, Position record) {
  const int length = program::ListLine(in, record, startup::kListBuffer);
  int skip = 0;
  while (skip < length &&
         in.image.Byte(static_cast<Position>(startup::kListBuffer + skip)) == ' ') {
    ++skip;
  }
  return {static_cast<Position>(startup::kListBuffer + skip), length - skip};
}

// Characters of the cursor row up to its last non-blank cell, ended by CR.
// A screen wider than the line buffer gives only what the buffer holds.
int RowText(Interpreter& in, std::uint8_t row, Position out) {
  int last = -1;
  const int columns = std::min<int>(Columns(in), startup::kLineBufferChars);
  for (int c = 0; c < columns; ++c) {
    if ((GetCell(in, CellAddress(in, row, c)) & 0x7F) != ' ') last = c;
  }
  for (int c = 0; c <= last; ++c) {
    in.image.SetByte(static_cast<Position>(out + c), GetCell(in, CellAddress(in, row, c)));
  }
  in.image.SetByte(static_cast<Position>(out + last + 1), exec::kCarriageReturn);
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
    if (in.image.Byte(static_cast<Position>(startup::kLineBuffer + c)) !=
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

void EnsureProgram(Interpreter& in) {
  if (IsEndMarker(in, in.ProgramStart())) InsertRemLine(in, in.ProgramStart(), 10);
}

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
  const int length = RowText(in, row, startup::kLineBuffer);
  // A line wider than the screen shows only its beginning.  While the row
  // still reads exactly as that beginning the line is left whole; a changed
  // row is stored as it stands, so what was hidden is gone.
  if (!IsEndMarker(in, e.cursorLine) && ShowsWideLineUnchanged(in, e.cursorLine, length)) {
    e.insertMode = false;
    return;
  }
  if (!program::Tokenize(in)) {
    ClearScreen(in);
    NewLine(in);
    PrintMessage(in, exec::msg::kEditorNotice53);
    SendTerminalString(in, cfg::kHighlightOff);
    SendTerminalString(in, cfg::kEditorLeave);
    NoticeAndLeave(in);
  }
  const Position record = startup::kLineRecord;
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

void OpenLine(Interpreter& in, bool below) {
  CommitRow(in);
  EditorState& e = in.editor;
  const std::uint16_t m = RecordNumber(in, e.cursorLine);
  std::uint32_t number;
  bool room;
  Position at;
  if (below) {
    number = m + 1u;
    at = NextRecord(in, e.cursorLine);
    room = number < 65535 && (IsEndMarker(in, at) || RecordNumber(in, at) != number);
  } else {
    at = e.cursorLine;
    if (e.cursorLine == FirstLine(in)) {
      number = m - 1u;
      room = m > 1;
    } else {
      number = RecordNumber(in, PreviousLine(in, e.cursorLine)) + 1u;
      room = number != m;
    }
  }
  if (!room) {
    ClearScreen(in);
    NewLine(in);
    PrintMessage(in, exec::msg::kEditorNotice54);
    NewLine(in);
    PrintMessage(in, exec::err::kEditorMessage);
    ReadKey(in);
    Leave(in);
  }
  InsertRemLine(in, at, static_cast<std::uint16_t>(number));
  const std::uint8_t digits = number < 10      ? 1
                              : number < 100   ? 2
                              : number < 1000  ? 3
                              : number < 10000 ? 4
                                               : 5;
  const bool haveInsertLine = in.ConfigByte(cfg::kInsertLine) != 0;
  const std::uint8_t lastRow = static_cast<std::uint8_t>(Rows(in) - 1);
  if (below) {
    if (CursorRow(in) == lastRow && e.bottomRow == lastRow) {
      e.topLine = NextRecord(in, e.topLine);
      SetCursor(in, lastRow, static_cast<std::uint8_t>(digits + 1));
      ShowPage(in);
      PositionCursor(in);
      TerminalSend(in, 0x0A);
      BusyWait(in, in.ConfigWord(cfg::kLineFeedDelay));
      if (haveInsertLine) {
        RedrawRowTrimmed(in);
      } else {
        RefreshScreen(in);
      }
    } else {
      SetCursor(in, static_cast<std::uint8_t>(CursorRow(in) + 1),
                static_cast<std::uint8_t>(digits + 1));
      ShowPage(in);
      PositionCursor(in);
      if (haveInsertLine) {
        SendTerminalString(in, cfg::kInsertLine);
        RedrawRow(in);
      } else {
        RefreshScreen(in);
      }
    }
  } else {
    SetCursor(in, CursorRow(in), static_cast<std::uint8_t>(digits + 1));
    ShowPage(in);
    if (haveInsertLine) {
      SendTerminalString(in, cfg::kInsertLine);
    } else {
      RefreshScreen(in);
    }
    if (in.ConfigByte(cfg::kInsertRedrawMode) != 0 && haveInsertLine && CursorRow(in) == 0) {
      RedrawRowTrimmed(in);
    } else {
      RedrawRow(in);
    }
  }
}

void DeleteCursorLine(Interpreter& in) {
  EditorState& e = in.editor;
  const bool lineFollowsScreen = !IsLastLine(in, e.bottomLine);
  const bool wasLast = IsLastLine(in, e.cursorLine);
  const Position line = e.cursorLine;
  const Position after = NextRecord(in, line);
  const Position end = in.ProgramEnd();
  in.image.Move(line, after, static_cast<std::uint32_t>(end - after + 1));
  in.SetProgramEnd(static_cast<Position>(end - (after - line)));
  in.prog.programChanged = true;
  EnsureProgram(in);
  if (!lineFollowsScreen) {
    if (e.topLine != FirstLine(in)) {
      e.topLine = PreviousLine(in, e.topLine);
      ShowPage(in);
      RefreshScreen(in);
      return;
    }
    if (wasLast) CursorUp(in, /*commit=*/false);
  }
  ShowPage(in);
  if (in.ConfigByte(cfg::kDeleteLine) != 0) {
    SendTerminalString(in, cfg::kDeleteLine);
    BusyWait(in, in.ConfigWord(cfg::kDeleteLineDelay));
    if (e.bottomRow == Rows(in) - 1) {
      const std::uint8_t row = CursorRow(in), column = CursorColumn(in);
      SetCursor(in, e.bottomRow, 0);
      PositionCursor(in);
      SendRow(in, CellAddress(in, e.bottomRow, 0));
      SetCursor(in, row, column);
      PositionCursor(in);
    } else {
      RefreshScreen(in);
    }
  } else {
    RefreshScreen(in);
  }
}

void Leave(Interpreter& in) {
  SendTerminalString(in, cfg::kHighlightOff);
  SendTerminalString(in, cfg::kEditorLeave);
  SendTerminalString(in, cfg::kCursorOn);
  ClearScreen(in);
  NoticeAndLeave(in);
}

}  // namespace tarn::console::editor
