// The full-screen program editor: entry, the key loop and the key tables.
#include "console/editor.h"

#include <algorithm>
#include <array>

#include "console/editor_internal.h"
#include "console/output.h"
#include "console/terminal.h"
#include "exec/control_transfer.h"
#include "exec/error_report.h"
#include "exec/raise_error.h"
#include "exec/text.h"
#include "program/command_loop.h"
#include "program/store.h"
#include "program/tokenizer.h"
#include "startup/cold_start.h"
#include "startup/shutdown.h"

namespace tarn::console {

using editor::Action;
namespace cfg = startup::cfg;

namespace {

// ORDER EDITKEYS: the function of each editKeys entry, in the order of the
// configuration block's editKeys field (the codes are the presets').
constexpr std::array<Action, cfg::kEditKeyCount> kEditKeyActions = {
    Action::kNewLineBelow,       //  0 CR
    Action::kCursorDown,         //  1 LF
    Action::kTab,                //  2 TAB
    Action::kEraseLeft,          //  3 BS
    Action::kEraseLeft,          //  4 DEL
    Action::kCursorUp,           //  5 Ctrl-E
    Action::kCursorDown,         //  6 Ctrl-X
    Action::kCursorLeft,         //  7 Ctrl-S
    Action::kCursorRight,        //  8 Ctrl-D
    Action::kInsert,             //  9 Ctrl-V
    Action::kInsert,             // 10 Ctrl-V
    Action::kDeleteCharacter,    // 11 Ctrl-G
    Action::kNewLineAbove,       // 12 Ctrl-N
    Action::kDeleteLine,         // 13 Ctrl-Y
    Action::kEraseToEndAndDown,  // 14 Ctrl-T
    Action::kHome,               // 15 Ctrl-Q
    Action::kScrollForward,      // 16 Ctrl-Z
    Action::kScrollBack,         // 17 Ctrl-W
    Action::kPageForward,        // 18 Ctrl-C
    Action::kPageBack,           // 19 Ctrl-R
    Action::kMiddleRow,          // 20 Ctrl-A
    Action::kFind,               // 21 Ctrl-F
    Action::kFindNext,           // 22 Ctrl-L
    Action::kNone,               // 23 Ctrl-O
    Action::kLeave,              // 24 Ctrl-K, also the find prompt's cancel
};
// The find prompt takes its cancel key from this same entry, so moving kLeave in the table must
// fail here rather than give the prompt another key.
static_assert(kEditKeyActions[editor::kLeaveKeyEntry] == Action::kLeave);

// One row of a decoding table. The code is the byte that follows a lead-in already read by
// HandleKey (0, ESC [ or ESC O), so the same value may mean different things in different tables.
struct KeyBinding {
  std::uint8_t code;
  Action action;
};

// Takes n from 1 to 10 and relies on the ten function-key actions having consecutive values:
// FunctionKey(3) is kFunctionKey1 + 2. Perform undoes this sum to get n back.
constexpr Action FunctionKey(int n) {
  return static_cast<Action>(static_cast<int>(Action::kFunctionKey1) + n - 1);
}

// The PC's extended keys, by scan code.
constexpr KeyBinding kExtendedKeys[] = {
    {0x48, Action::kCursorUp},         // Up
    {0x50, Action::kCursorDown},       // Down
    {0x4B, Action::kCursorLeft},       // Left
    {0x4D, Action::kCursorRight},      // Right
    {0x47, Action::kHome},             // Home
    {0x4F, Action::kStartOfRow},       // End
    {0x49, Action::kPageForward},      // PgUp: later lines, as Ctrl-C
    {0x51, Action::kPageBack},         // PgDn: earlier lines, as Ctrl-R
    {0x52, Action::kInsert},           // Ins
    {0x53, Action::kDeleteCharacter},  // Del
    {0x3B, FunctionKey(1)},            // F1 .. F10
    {0x3C, FunctionKey(2)},
    {0x3D, FunctionKey(3)},
    {0x3E, FunctionKey(4)},
    {0x3F, FunctionKey(5)},
    {0x40, FunctionKey(6)},
    {0x41, FunctionKey(7)},
    {0x42, FunctionKey(8)},
    {0x43, FunctionKey(9)},
    {0x44, FunctionKey(10)},
    {0x77, FunctionKey(1)},       // Ctrl-Home
    {0x75, FunctionKey(9)},       // Ctrl-End
    {0x76, Action::kStartOfRow},  // Ctrl-PgDn
    {0x84, Action::kStartOfRow},  // Ctrl-PgUp
    {0xA6, Action::kDeleteLine},
};

// The sequences of terminal type "@": ESC "[" A..D and ESC "O" R..Y.
constexpr KeyBinding kBracketSequences[] = {
    {'A', Action::kCursorUp},
    {'B', Action::kCursorDown},
    {'C', Action::kCursorRight},
    {'D', Action::kCursorLeft},
};
// F6 and F7 have no letter here. HandleKey looks up only R to Y in this table, and each of those
// eight letters has an entry.
constexpr KeyBinding kLetterOSequences[] = {
    {'S', FunctionKey(1)}, {'T', FunctionKey(2)}, {'U', FunctionKey(3)}, {'V', FunctionKey(4)},
    {'W', FunctionKey(5)}, {'R', FunctionKey(8)}, {'X', FunctionKey(9)}, {'Y', FunctionKey(10)},
};

// The ten function-key slots of the block, for F1 .. F10: the even keys'
// strings come first, then the odd keys'.
constexpr int kF = cfg::kFunctionKeys;
// Indexed by n - 1. Each slot starts with a length byte, followed by the string. F2, F4, F6, F8
// and F10 lie 11 bytes apart from kF; the odd keys start at kF + 55 with uneven spacing, so the
// offsets are listed rather than computed.
constexpr std::array<int, 10> kFunctionKeySlots = {kF + 55, kF + 0,  kF + 60, kF + 11, kF + 71,
                                                   kF + 22, kF + 78, kF + 33, kF + 89, kF + 44};
// Pins the slots to absolute offsets in the configuration block: with F1 at 4608, kF is 4553, and
// F10 is then 4553 + 44 = 4597.
static_assert(kFunctionKeySlots[0] == 4608 && kFunctionKeySlots[9] == 4597);

// Linear search in which the first match wins. A code without an entry gives kNone, which Perform
// ignores, so an unknown key does nothing.
template <std::size_t N>
Action Lookup(const KeyBinding (&table)[N], std::uint8_t code) {
  for (const KeyBinding& b : table) {
    if (b.code == code) return b.action;
  }
  return Action::kNone;
}

// Searches the configured codes rather than the presets, so a changed configuration block takes
// effect at once. If two entries hold the same code, the one with the lower index decides.
Action LookupEditKeys(const Interpreter& in, std::uint8_t code) {
  for (int i = 0; i < cfg::kEditKeyCount; ++i) {
    if (in.ConfigByte(cfg::kEditKeys + i) == code) return kEditKeyActions[i];
  }
  return Action::kNone;
}

// Replaces the contents of the key queue with the string of function key n, so that EditorKey
// delivers it as if it were typed. What was still queued is lost.
void QueueFunctionKey(Interpreter& in, int n) {
  const int slot = kFunctionKeySlots[n - 1];
  const int length = in.ConfigByte(slot);
  auto& queue = in.editor.keyQueue;
  int k = 0;
  // One place is kept for the 0xFF end mark, so a string longer than the queue is cut. A length of
  // 0 leaves just the mark, which is an empty queue. A 0xFF inside a string would end it early.
  for (; k < length && k + 1 < static_cast<int>(queue.size()); ++k) {
    queue[k] = in.ConfigByte(slot + 1 + k);
  }
  queue[k] = 0xFF;
}

// Stores the character in the screen image at the cursor and shows it. The cursor then moves right
// but stops at the last column, where further characters replace one another; nothing wraps to the
// next row.
void TypeCharacter(Interpreter& in, std::uint8_t c) {
  const std::uint8_t row = editor::CursorRow(in), column = editor::CursorColumn(in);
  const std::uint8_t last = static_cast<std::uint8_t>(editor::Columns(in) - 1);
  const std::uint16_t cell = CellAddress(in, row, column);
  if (in.editor.insertMode) {
    // A cell is two bytes. With 80 columns and the cursor in column 10, 2 * (79 - 10) = 138 bytes
    // move one cell right, and the cell of column 79 drops off the row. In the last column nothing
    // moves.
    MoveCells(in, cell, static_cast<std::uint16_t>(cell + 2), 2u * (last - column));
    PutCell(in, cell, c);
    RedrawRow(in);
  } else {
    PutCell(in, cell, c);
    const bool bottomRight = row == editor::Rows(in) - 1 && column == last;
    // Many terminals scroll when their last cell is written, which would put the display out of
    // step with the image. The character is already in the image, and the cursor would not have
    // moved from this column.
    if (in.ConfigByte(cfg::kSkipLastCell) != 0 && bottomRight) return;
    SendImageChar(in, c);
  }
  if (column < last) editor::SetCursor(in, row, static_cast<std::uint8_t>(column + 1));
  PositionCursor(in);
}

// Steps left and blanks that cell without closing up the rest of the row. In column 0 there is no
// step, and the cell under the cursor is blanked.
void EraseLeft(Interpreter& in) {
  std::uint8_t column = editor::CursorColumn(in);
  const std::uint8_t row = editor::CursorRow(in);
  if (column > 0) --column;
  editor::SetCursor(in, row, column);
  PutCell(in, CellAddress(in, row, column), ' ');
  // The terminal's cursor has to be on the cell before the space is sent; sending it moves that
  // cursor on, hence the second call.
  PositionCursor(in);
  TerminalSend(in, ' ');
  PositionCursor(in);
}

void DeleteCharacter(Interpreter& in) {
  const std::uint8_t row = editor::CursorRow(in), column = editor::CursorColumn(in);
  const std::uint8_t last = static_cast<std::uint8_t>(editor::Columns(in) - 1);
  const std::uint16_t cell = CellAddress(in, row, column);
  // The cells right of the cursor move one place left over the deleted one. The last cell is then
  // blanked, since the move leaves its old contents behind. In the last column the count is 0 and
  // just the blanking remains.
  MoveCells(in, static_cast<std::uint16_t>(cell + 2), cell, 2u * (last - column));
  PutCell(in, CellAddress(in, row, last), ' ');
  RedrawRow(in);
}

void EraseToEndAndDown(Interpreter& in) {
  const std::uint8_t row = editor::CursorRow(in);
  for (int c = editor::CursorColumn(in); c < editor::Columns(in); ++c) {
    PutCell(in, CellAddress(in, row, c), ' ');
  }
  // The redraw has to come before CursorDown, while the cursor is still on the row that was
  // blanked.
  RedrawRow(in);
  editor::CursorDown(in, /*commit=*/true);
  // The row is read again because CursorDown may have changed it; just the column is forced to 0.
  editor::SetCursor(in, editor::CursorRow(in), 0);
  PositionCursor(in);
}

void Tab(Interpreter& in) {
  const int t = editor::CursorColumn(in);
  // The stops are columns 7, 15, 23 and so on. From column 0 or 3 the next is 7; from 7 itself,
  // where the second formula would stay put, it is 15. A stop beyond the row leaves the cursor
  // alone.
  const int next = t % 8 == 7 ? t + 8 : t + 7 - t % 8;
  if (next < editor::Columns(in)) {
    editor::SetCursor(in, editor::CursorRow(in), static_cast<std::uint8_t>(next));
    PositionCursor(in);
  }
}

// A step past either end of the row is dropped: the cursor does not wrap to a neighbouring row.
void MoveColumn(Interpreter& in, int delta) {
  const int column = editor::CursorColumn(in) + delta;
  if (column >= 0 && column < editor::Columns(in)) {
    editor::SetCursor(in, editor::CursorRow(in), static_cast<std::uint8_t>(column));
  }
  PositionCursor(in);
}

// Runs one decoded action. Keys from the keyboard tables and keys replayed from a function key's
// string both end up here.
void Perform(Interpreter& in, Action action) {
  switch (action) {
    case Action::kNone:
      return;
    case Action::kNewLineBelow:
      editor::OpenLine(in, /*below=*/true);
      return;
    case Action::kNewLineAbove:
      editor::OpenLine(in, /*below=*/false);
      return;
    case Action::kCursorDown:
      editor::CursorDown(in, true);
      return;
    case Action::kCursorUp:
      editor::CursorUp(in, true);
      return;
    case Action::kCursorLeft:
      MoveColumn(in, -1);
      return;
    case Action::kCursorRight:
      MoveColumn(in, +1);
      return;
    case Action::kStartOfRow:
      editor::SetCursor(in, editor::CursorRow(in), 0);
      PositionCursor(in);
      return;
    case Action::kTab:
      Tab(in);
      return;
    case Action::kEraseLeft:
      EraseLeft(in);
      return;
    case Action::kInsert:
      // The flag lives in the interpreter's editor state and Session does not reset it, so the
      // mode outlasts a restart of the session.
      in.editor.insertMode = !in.editor.insertMode;
      return;
    case Action::kDeleteCharacter:
      DeleteCharacter(in);
      return;
    case Action::kDeleteLine:
      editor::DeleteCursorLine(in);
      return;
    case Action::kEraseToEndAndDown:
      EraseToEndAndDown(in);
      return;
    case Action::kHome:
      editor::Home(in);
      return;
    case Action::kMiddleRow:
      editor::MiddleRow(in);
      return;
    case Action::kScrollForward:
      editor::ScrollForward(in);
      return;
    case Action::kScrollBack:
      editor::ScrollBack(in);
      return;
    case Action::kPageForward:
      editor::PageForward(in);
      return;
    case Action::kPageBack:
      editor::PageBack(in);
      return;
    case Action::kFind:
      editor::Find(in);
      return;
    case Action::kFindNext:
      editor::CommitRow(in);
      editor::FindNext(in);
      return;
    case Action::kLeave:
      // The cursor row may hold edits that exist only in the screen image, so it is committed
      // before the editor is left.
      editor::CommitRow(in);
      editor::Leave(in);
    default:
      // Meant for the function-key actions alone. A new action needs a case of its own, because
      // here it would become a key number outside 1 to 10 and index past the slot table.
      QueueFunctionKey(in, static_cast<int>(action) - static_cast<int>(Action::kFunctionKey1) + 1);
      return;
  }
}

// Decodes one key (and what follows it) and runs its function.
void HandleKey(Interpreter& in, std::uint8_t k) {
  constexpr std::uint8_t kEscape = 0x1B;
  if (k == 0) {
    // A 0 announces an extended key, whose scan code is the next key delivered.
    Perform(in, Lookup(kExtendedKeys, editor::EditorKey(in)));
  } else if (k == kEscape) {
    if (in.TerminalType() == startup::kTerminalPc) {
      // The PC keyboard sends extended keys with a leading 0, so ESC starts no sequence there. It
      // stands for Ctrl-K, whose action is looked up in the configured keys.
      Perform(in, LookupEditKeys(in, 0x0B));
      return;
    }
    const std::uint8_t k2 = editor::EditorKey(in);
    if (in.TerminalType() == startup::kTerminalAnsi && k2 == '[') {
      std::uint8_t k3;
      // Skips parameters such as digits and semicolons, which are all below 'A'. ESC [ 1 ; 5 C
      // therefore acts as ESC [ C and moves the cursor right. A final byte above 'D' is tried as
      // an edit key.
      do {
        k3 = editor::EditorKey(in);
      } while (k3 < 0x41);
      Perform(in, k3 <= 0x44 ? Lookup(kBracketSequences, k3) : LookupEditKeys(in, k3));
    } else if (in.TerminalType() == startup::kTerminalAnsi && k2 == 'O') {
      const std::uint8_t k3 = editor::EditorKey(in);
      Perform(in, k3 >= 'R' && k3 <= 'Y' ? Lookup(kLetterOSequences, k3) : LookupEditKeys(in, k3));
    } else {
      // On other terminals, or after another second byte, ESC is dropped and the byte after it is
      // looked up as an edit key, never typed as text.
      Perform(in, LookupEditKeys(in, k2));
    }
  } else if (k == 0x7F || (k >= 0x7F && in.ConfigByte(cfg::kStripKeyBit7) != 0)) {
    // DEL is looked up as an edit key under any setting. Codes from 0x80 up come here only if
    // kStripKeyBit7 is set; otherwise the next branch types them as characters.
    Perform(in, LookupEditKeys(in, k));
  } else if (k >= 0x20) {
    TypeCharacter(in, k);
  } else {
    Perform(in, LookupEditKeys(in, k));
  }
}

// One editing session, from algorithm step 2: ends by leaving or restarting.
[[noreturn]] void Session(Interpreter& in, platform::Position firstLine) {
  SendTerminalString(in, cfg::kEditorEnter);
  // Empties the queue, so that the rest of a function key's string from an earlier session is not
  // replayed into this one.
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
  // With 80 columns, a start column of 100 becomes 79.
  editor::SetCursor(in, 0, std::min(in.editor.editStartColumn, lastColumn));
  // The start column serves one session only: EditProgram sets it once, so a session reopened by
  // Restart begins in column 0.
  in.editor.editStartColumn = 0;
  // The cursor is back on row 0, so its line must again be the one shown at the top, whatever
  // ShowPage left here.
  in.editor.cursorLine = in.editor.topLine;
  PositionCursor(in);
  for (;;) {
    // The cursor is visible only while waiting for a key, and hidden while the key's action
    // redraws. Further bytes of a sequence are read with it hidden.
    ShowCursor(in);
    const std::uint8_t k = editor::EditorKey(in);
    HideCursor(in);
    HandleKey(in, k);
  }
}

}  // namespace

namespace editor {

// The keyboard is read raw: Ctrl-C and Ctrl-S are editing keys here, and
// the 0 that leads a PC extended key is delivered as a key of its own.  A
// key that a poll has already taken waits in keyLookahead.
std::uint8_t EditorKey(Interpreter& in) {
  auto& queue = in.editor.keyQueue;
  if (queue[0] != 0xFF) {
    const std::uint8_t k = queue[0];
    // Shifts the queue down by one, end mark included: A, B, 0xFF becomes B, 0xFF.
    for (std::size_t i = 0; i + 1 < queue.size() && queue[i] != 0xFF; ++i) queue[i] = queue[i + 1];
    return k;
  }
  // A lookahead of 0 means that no key is waiting.
  if (const std::uint8_t k = in.con.keyLookahead; k != 0) {
    in.con.keyLookahead = 0;
    return k;
  }
  // Pending output must reach the screen before the wait blocks, or the user would type against an
  // old display.
  FlushOutput(in);
  const int k = in.devices.console->WaitKey();
  // A negative result is no key: either a termination signal arrived or the input ended. Neither
  // leave call may return, since the negative value would otherwise be cast to a key code below.
  if (k < 0) {
    if (const int sig = in.devices.console->TerminationSignal(); sig != 0) {
      startup::LeaveOnSignal(in, sig);
    }
    startup::LeaveAtEndOfInput(in);
  }
  return static_cast<std::uint8_t>(k);
}

}  // namespace editor

// EDIT [n]
void EditCommand(Interpreter& in) {
  const auto n = program::ParseLineNumber(in);
  editor::EnsureProgram(in);
  startup::SetUpVideo(in);
  platform::Position first = editor::FirstLine(in);
  if (n) {
    const program::FoundLine found = program::FindLine(in, *n);
    first = found.outcome == program::FindOutcome::BeyondEnd
                ? editor::PreviousLine(in, found.record)
                : found.record;
  }
  EditProgram(in, first, 0);
}

// Runs sessions until one leaves the editor. Restart reopens at the line it carries, while a BASIC
// error ends editing and goes to the command level.
void EditProgram(Interpreter& in, platform::Position firstLine, std::uint8_t startColumn) {
  // The editor is a command level of its own: errors of line entry are
  // reported as errors of typed lines, after which the command loop goes on.
  in.exec.directMode = true;
  // The program may change during editing, so a stopped run can no longer be continued.
  in.exec.contAllowed = false;
  in.editor.editStartColumn = startColumn;
  for (;;) {
    try {
      Session(in, firstLine);
    } catch (const editor::Restart& restart) {
      firstLine = restart.firstLine;
    } catch (const exec::BasicError& e) {
      // The terminal is put back into its normal state before the report is printed. The cursor
      // must be switched on explicitly because the session hides it while handling a key, which is
      // when most errors arise.
      ClearScreen(in);
      SendTerminalString(in, cfg::kHighlightOff);
      SendTerminalString(in, cfg::kEditorLeave);
      SendTerminalString(in, cfg::kCursorOn);
      exec::NoteError(in, e.code);
      exec::ReportDirectError(in, e.code);
      // Control must not come back from here, or the loop would open another session.
      exec::TransferTo(exec::Resume::CommandLevel);
    }
  }
}

}  // namespace tarn::console
