// The full-screen program editor: entry and the key loop.
#include "editor/editor.h"

#include <algorithm>

#include "console/terminal.h"
#include "console/terminal_window.h"
#include "console/video.h"
#include "editor/editor_internal.h"
#include "exec/error_report.h"
#include "machine/control_transfer.h"
#include "machine/raise_error.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::editor {

using console::CellAddress;
using console::ClearScreen;
using console::HideCursor;
using console::PositionCursor;
using console::PutCell;
using console::RefreshScreen;
using console::SendTerminalString;
using console::ShowCursor;

namespace cfg = machine::cfg;

namespace {

// One editing session, from algorithm step 2: ends by leaving or restarting.
[[noreturn]] void Session(Interpreter& in, platform::Position firstLine) {
  SendTerminalString(in, cfg::kEditorEnter);
  console::ApplyWindowSize(in);
  in.editor.pageToFit = false;
  in.editor.keyQueue[0] = 0xFF;
  for (int row = 0; row < editor::Rows(in); ++row) {
    for (int column = 0; column < editor::Columns(in); ++column) {
      PutCell(in, CellAddress(in, row, column), ' ');
    }
  }
  in.editor.topLine = in.editor.cursorLine = firstLine;
  editor::SetCursor(in, 0, 0);
  editor::ShowPage(in);
  RefreshScreen(in);
  // A failing point beyond the screen's width (a line wider than the
  // screen) puts the cursor on the last column.
  const std::uint8_t lastColumn = static_cast<std::uint8_t>(editor::Columns(in) - 1);
  editor::SetCursor(in, 0, std::min(in.editor.editStartColumn, lastColumn));
  in.editor.editStartColumn = 0;
  in.editor.cursorLine = in.editor.topLine;
  PositionCursor(in);
  for (;;) {
    ShowCursor(in);
    const std::uint8_t k = editor::EditorKey(in);
    HideCursor(in);
    editor::HandleKey(in, k);
  }
}

}  // namespace

// EDIT [n]
void EditCommand(Interpreter& in) {
  const auto n = program::ParseLineNumber(in);
  editor::EnsureProgram(in);
  console::SetUpVideo(in);
  platform::Position first = editor::FirstLine(in);
  if (n) {
    // As in every line range: a number beyond the last line is error 39.
    const program::FoundLine found = program::FindLine(in, *n);
    if (found.outcome == program::FindOutcome::BeyondEnd) {
      machine::RaiseError(machine::err::kNoSuchLine);
    }
    first = found.record;
  }
  EditProgram(in, first, 0);
}

void EditProgram(Interpreter& in, platform::Position firstLine, std::uint8_t startColumn) {
  // The editor is a command level of its own: errors of line entry are
  // reported as errors of typed lines, after which the command loop goes on.
  in.exec.directMode = true;
  in.exec.contAllowed = false;
  in.editor.editStartColumn = startColumn;
  EnterEditorScreen(in);
  for (;;) {
    try {
      Session(in, firstLine);
    } catch (const editor::Restart& restart) {
      firstLine = restart.firstLine;
    } catch (const machine::BasicError& e) {
      // An error of line entry.  The editor is left first (the screen is
      // its own, and on the error offer's path there is no command level
      // below to catch the error); then the error is reported as for a
      // typed line and the command level goes on.
      ClearScreen(in);
      SendTerminalString(in, cfg::kHighlightOff);
      SendTerminalString(in, cfg::kEditorLeave);
      SendTerminalString(in, cfg::kCursorOn);
      LeaveEditorScreen(in);
      exec::NoteError(in, e.code);
      exec::ReportDirectError(in, e.code);
      machine::TransferTo(machine::Resume::CommandLevel);
    }
  }
}

}  // namespace tarn::editor
