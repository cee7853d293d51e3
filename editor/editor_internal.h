// Pieces of the full-screen editor shared by its files.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"
#include "program/store.h"

namespace tarn::editor {

using machine::Interpreter;
using platform::Position;

// The editor starts again with this line shown first (a commit under a new
// line number).
struct Restart {
  Position firstLine;
};

// What each key can be bound to.  ORDER ACTION: editor_keys.cc has a
// function for each, up to kStartOfRow.
enum class Action : std::uint8_t {
  kNone,
  kNewLineBelow,
  kCursorDown,
  kTab,
  kEraseLeft,
  kCursorUp,
  kCursorLeft,
  kCursorRight,
  kInsert,
  kDeleteCharacter,
  kNewLineAbove,
  kDeleteLine,
  kEraseToEndAndDown,
  kHome,
  kScrollForward,
  kScrollBack,
  kPageForward,
  kPageBack,
  kMiddleRow,
  kFind,
  kFindNext,
  kLeave,
  kStartOfRow,
  kFunctionKey1,
  kFunctionKey10 = kFunctionKey1 + 9,
};

// The editKeys entry of the leave key, which also cancels the find prompt.
inline constexpr int kLeaveKeyEntry = 24;

// Screen geometry (the driver's working copies: a screen too large for the
// image has fewer rows there than configured) and the cursor (the
// configuration block's run-time bytes).
inline std::uint8_t Rows(const Interpreter& in) {
  return in.term.rows;
}
inline std::uint8_t Columns(const Interpreter& in) {
  return in.term.columns;
}
inline std::uint8_t CursorRow(const Interpreter& in) {
  return in.ConfigByte(machine::cfg::kCursorRow);
}
inline std::uint8_t CursorColumn(const Interpreter& in) {
  return in.ConfigByte(machine::cfg::kCursorColumn);
}
inline void SetCursor(Interpreter& in, std::uint8_t row, std::uint8_t column) {
  in.SetConfigByte(machine::cfg::kCursorRow, row);
  in.SetConfigByte(machine::cfg::kCursorColumn, column);
}

// Program lines.
inline Position FirstLine(const Interpreter& in) {
  return in.ProgramStart();
}
Position PreviousLine(Interpreter& in, Position record);  // the record itself when first
inline bool IsLastLine(const Interpreter& in, Position record) {
  return program::IsEndMarker(in, program::NextRecord(in, record));
}
// Gives an empty program the line 10 REM.
void EnsureProgram(Interpreter& in);

void ShowPage(Interpreter& in);
// Draws the page again at the size of a changed window.
void FitPageToWindow(Interpreter& in);
void CommitRow(Interpreter& in);
void OpenLine(Interpreter& in, bool below);
void DeleteCursorLine(Interpreter& in);
// The editor's own screen: the terminal's alternate screen (not on the PC,
// which is there already), and the user's screen given back, output going
// on where it was before EDIT.
void EnterEditorScreen(Interpreter& in);
void LeaveEditorScreen(Interpreter& in);
// Leaves to the ready state: highlight off, editorLeave, cursorOn, cleared screen.
[[noreturn]] void Leave(Interpreter& in);

void CursorUp(Interpreter& in, bool commit);
void CursorDown(Interpreter& in, bool commit);
void Home(Interpreter& in);
void MiddleRow(Interpreter& in);
void ScrollBack(Interpreter& in);
void ScrollForward(Interpreter& in);
void PageBack(Interpreter& in);
void PageForward(Interpreter& in);
void Find(Interpreter& in);
void FindNext(Interpreter& in);

// Within the cursor row.
void TypeCharacter(Interpreter& in, std::uint8_t c);
void EraseLeft(Interpreter& in);
void DeleteCharacter(Interpreter& in);
void EraseToEndAndDown(Interpreter& in);
void Tab(Interpreter& in);
void MoveColumn(Interpreter& in, int delta);
void StartOfRow(Interpreter& in);

// The next key: from the function-key queue, else from the keyboard.  A
// terminal's key sent as an escape sequence comes as the key the
// configuration binds to it; with typedOnly (the find prompt) it is dropped.
std::uint8_t EditorKey(Interpreter& in, bool typedOnly = false);
// Decodes key k (reading what follows it when it starts a sequence) and
// runs its function.
void HandleKey(Interpreter& in, std::uint8_t k);

}  // namespace tarn::editor
