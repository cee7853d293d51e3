// Pieces of the full-screen editor shared by its files.
#pragma once

#include <cstdint>

#include "startup/interpreter.h"

namespace tarn::console::editor {

using platform::Position;
using startup::Interpreter;

// The editor starts again with this line shown first (a commit under a new
// line number).
struct Restart {
  Position firstLine;
};

// What each key can be bound to.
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

// Screen geometry and the cursor (the configuration block's run-time bytes).
std::uint8_t Rows(const Interpreter& in);
std::uint8_t Columns(const Interpreter& in);
std::uint8_t CursorRow(const Interpreter& in);
std::uint8_t CursorColumn(const Interpreter& in);
void SetCursor(Interpreter& in, std::uint8_t row, std::uint8_t column);

// Program lines.
Position FirstLine(const Interpreter& in);
Position PreviousLine(Interpreter& in, Position record);  // the record itself when first
bool IsLastLine(const Interpreter& in, Position record);
// Gives an empty program the line 10 REM.
void EnsureProgram(Interpreter& in);

void ShowPage(Interpreter& in);
void CommitRow(Interpreter& in);
void OpenLine(Interpreter& in, bool below);
void DeleteCursorLine(Interpreter& in);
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

// The next key: from the function-key queue, else from the keyboard.
std::uint8_t EditorKey(Interpreter& in);

}  // namespace tarn::console::editor
