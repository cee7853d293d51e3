// The editor's new and deleted lines.
#include "console/keyboard.h"
#include "console/output.h"
#include "console/terminal.h"
#include "editor/editor_internal.h"
#include "machine/error_codes.h"
#include "machine/text.h"

namespace tarn::editor {

using console::BusyWait;
using console::CellAddress;
using console::ClearScreen;
using console::NewLine;
using console::PositionCursor;
using console::PrintMessage;
using console::ReadKey;
using console::RedrawRow;
using console::RedrawRowTrimmed;
using console::RefreshScreen;
using console::SendRow;
using console::SendTerminalString;
using console::TerminalSend;

using platform::Position;

using machine::EditorState;

namespace cfg = machine::cfg;
using program::IsEndMarker;
using program::NextRecord;
using program::RecordNumber;

namespace {

// Puts the five-byte line "n REM" at `at`, moving the rest of the program up.
bool InsertRemLine(Interpreter& in, Position at, std::uint16_t n) {
  program::CheckProgramRoom(in, 5);
  const Position end = in.ProgramEnd();
  // The count takes in the byte at ProgramEnd itself: with `at` 100 and the end at 120, 21 bytes
  // go to 105.
  in.image.Move(static_cast<Position>(at + 5), at, static_cast<std::uint32_t>(end - at + 1));
  // The five bytes are this length, two for the number, the REM token and the CR.
  in.image.SetByte(at, 5);
  in.image.SetWord(static_cast<Position>(at + 1), n);
  in.image.SetByte(static_cast<Position>(at + 3), machine::tok::kRem);
  in.image.SetByte(static_cast<Position>(at + 4), machine::kCarriageReturn);
  in.SetProgramEnd(static_cast<Position>(end + 5));
  in.prog.programChanged = true;
  return true;
}

}  // namespace

// Keeps at least one line in the program, so the cursor has a record to stand on even after the
// last one is deleted.
void EnsureProgram(Interpreter& in) {
  if (IsEndMarker(in, in.ProgramStart())) InsertRemLine(in, in.ProgramStart(), 10);
}

// The row is committed first. If that throws Restart, no line is opened.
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
      // Between 10 and 20 the new line is 11. Between 10 and 11 it would also be 11, the cursor
      // line's own number, so there is no room.
      number = RecordNumber(in, PreviousLine(in, e.cursorLine)) + 1u;
      room = number != m;
    }
  }
  if (!room) {
    ClearScreen(in);
    NewLine(in);
    PrintMessage(in, machine::msg::kEditorNotice54);
    NewLine(in);
    PrintMessage(in, machine::err::kEditorMessage);
    ReadKey(in);
    // Leave does not return, so a number without room never reaches the insertion.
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
      // A line feed on the bottom row scrolls the terminal up, matching the step of topLine.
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
    // The new record took over the cursor line's address, so the row stays the same.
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
  // Both tests come before the move, while bottomLine and cursorLine still address the old
  // records.
  const bool lineFollowsScreen = !IsLastLine(in, e.bottomLine);
  const bool wasLast = IsLastLine(in, e.cursorLine);
  const Position line = e.cursorLine;
  const Position after = NextRecord(in, line);
  const Position end = in.ProgramEnd();
  in.image.Move(line, after, static_cast<std::uint32_t>(end - after + 1));
  in.SetProgramEnd(static_cast<Position>(end - (after - line)));
  in.prog.programChanged = true;
  EnsureProgram(in);
  // With nothing below to roll in, the page starts one line earlier, if it can, to stay filled.
  if (!lineFollowsScreen) {
    if (e.topLine != FirstLine(in)) {
      e.topLine = PreviousLine(in, e.topLine);
      ShowPage(in);
      RefreshScreen(in);
      return;
    }
    // Without a commit, because the row's cells still show the deleted line and would store it
    // again.
    if (wasLast) CursorUp(in, /*commit=*/false);
  }
  ShowPage(in);
  if (in.ConfigByte(cfg::kDeleteLine) != 0) {
    SendTerminalString(in, cfg::kDeleteLine);
    BusyWait(in, in.ConfigWord(cfg::kDeleteLineDelay));
    // Deleting a row on the terminal leaves its last row empty, so that row alone is sent and the
    // cursor is put back.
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

}  // namespace tarn::editor
