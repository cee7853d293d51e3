// The editor's keys: the key tables, the decoding of a key (and of what
// follows an ESC or a PC extended-key prefix) and the dispatch to the bound
// function.
#include <array>
#include <iterator>

#include "console/keyboard.h"
#include "console/output.h"
#include "editor/editor_internal.h"
#include "machine/function_keys.h"
#include "platform/key_reader.h"

namespace tarn::editor {

using console::FlushOutput;
using console::WaitForKey;
using machine::EditorState;

namespace cfg = machine::cfg;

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
static_assert(kEditKeyActions[kLeaveKeyEntry] == Action::kLeave);

struct KeyBinding {
  std::uint8_t code;
  Action action;
};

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
constexpr KeyBinding kLetterOSequences[] = {
    {'S', FunctionKey(1)}, {'T', FunctionKey(2)}, {'U', FunctionKey(3)}, {'V', FunctionKey(4)},
    {'W', FunctionKey(5)}, {'R', FunctionKey(8)}, {'X', FunctionKey(9)}, {'Y', FunctionKey(10)},
};

// Offset of the string of function key n (1 for F1) in the block; the
// layout's own table lists the slots in block order, not key order.
constexpr int FunctionKeySlot(int n) {
  for (const machine::FunctionKeySlot& s : machine::kFunctionKeySlots) {
    if (s.key == n) return s.offset;
  }
  return machine::kFunctionKeySlots[0].offset;
}
static_assert(FunctionKeySlot(1) == 4608 && FunctionKeySlot(10) == 4597);

template <std::size_t N>
Action Lookup(const KeyBinding (&table)[N], std::uint8_t code) {
  for (const KeyBinding& b : table) {
    if (b.code == code) return b.action;
  }
  return Action::kNone;
}

Action LookupEditKeys(const Interpreter& in, std::uint8_t code) {
  for (int i = 0; i < cfg::kEditKeyCount; ++i) {
    if (in.ConfigByte(cfg::kEditKeys + i) == code) return kEditKeyActions[i];
  }
  return Action::kNone;
}

void QueueFunctionKey(Interpreter& in, int n) {
  const int slot = FunctionKeySlot(n);
  const int length = in.ConfigByte(slot);
  auto& queue = in.editor.keyQueue;
  int k = 0;
  for (; k < length && k + 1 < static_cast<int>(queue.size()); ++k) {
    queue[k] = in.ConfigByte(slot + 1 + k);
  }
  queue[k] = 0xFF;
}

void DoNothing(Interpreter&) {}
void NewLineBelow(Interpreter& in) {
  OpenLine(in, /*below=*/true);
}
void NewLineAbove(Interpreter& in) {
  OpenLine(in, /*below=*/false);
}
void CommittedDown(Interpreter& in) {
  CursorDown(in, /*commit=*/true);
}
void CommittedUp(Interpreter& in) {
  CursorUp(in, /*commit=*/true);
}
void CursorLeft(Interpreter& in) {
  MoveColumn(in, -1);
}
void CursorRight(Interpreter& in) {
  MoveColumn(in, +1);
}
void ToggleInsert(Interpreter& in) {
  in.editor.insertMode = !in.editor.insertMode;
}
void CommittedFindNext(Interpreter& in) {
  CommitRow(in);
  FindNext(in);
}
void CommittedLeave(Interpreter& in) {
  CommitRow(in);
  Leave(in);
}

// ORDER ACTION: the function of each Action up to kStartOfRow; the
// function keys queue their strings.
constexpr void (*kFunctions[])(Interpreter&) = {
    DoNothing,         NewLineBelow,     CommittedDown,     Tab,          EraseLeft,
    CommittedUp,       CursorLeft,       CursorRight,       ToggleInsert, DeleteCharacter,
    NewLineAbove,      DeleteCursorLine, EraseToEndAndDown, Home,         ScrollForward,
    ScrollBack,        PageForward,      PageBack,          MiddleRow,    Find,
    CommittedFindNext, CommittedLeave,   StartOfRow,
};
constexpr auto FunctionOf(Action a) {
  return kFunctions[static_cast<std::size_t>(a)];
}
static_assert(std::size(kFunctions) == static_cast<std::size_t>(Action::kFunctionKey1));
static_assert(FunctionOf(Action::kInsert) == ToggleInsert &&
              FunctionOf(Action::kDeleteLine) == DeleteCursorLine &&
              FunctionOf(Action::kFind) == Find && FunctionOf(Action::kLeave) == CommittedLeave);

void Perform(Interpreter& in, Action action) {
  if (action >= Action::kFunctionKey1) {
    QueueFunctionKey(in, static_cast<int>(action) - static_cast<int>(Action::kFunctionKey1) + 1);
  } else {
    FunctionOf(action)(in);
  }
}

}  // namespace

// Decodes one key (and what follows it) and runs its function.
void HandleKey(Interpreter& in, std::uint8_t k) {
  constexpr std::uint8_t kEscape = 0x1B;
  if (k == 0) {
    Perform(in, Lookup(kExtendedKeys, EditorKey(in)));
  } else if (k == kEscape) {
    if (in.TerminalType() == machine::kTerminalPc) {
      Perform(in, LookupEditKeys(in, 0x0B));
      return;
    }
    const std::uint8_t k2 = EditorKey(in);
    if (in.TerminalType() == machine::kTerminalAnsi && k2 == '[') {
      std::uint8_t k3;
      do {
        k3 = EditorKey(in);
      } while (k3 < 0x41);
      Perform(in, k3 <= 0x44 ? Lookup(kBracketSequences, k3) : LookupEditKeys(in, k3));
    } else if (in.TerminalType() == machine::kTerminalAnsi && k2 == 'O') {
      const std::uint8_t k3 = EditorKey(in);
      Perform(in, k3 >= 'R' && k3 <= 'Y' ? Lookup(kLetterOSequences, k3) : LookupEditKeys(in, k3));
    } else {
      Perform(in, LookupEditKeys(in, k2));
    }
  } else if (k == 0x7F || (k >= 0x7F && in.ConfigByte(cfg::kStripKeyBit7) != 0)) {
    Perform(in, LookupEditKeys(in, k));
  } else if (k >= 0x20) {
    TypeCharacter(in, k);
  } else {
    Perform(in, LookupEditKeys(in, k));
  }
}

// A key the terminal sends as an escape sequence arrives named by the PC
// scan code of the key it is (platform/key_reader.h).  It is handed on as
// the key that the configuration binds to what that key does on the PC
// keyboard: on type "@" the fixed sequences (ESC [ A..D for the arrows,
// ESC O S..W, R, X, Y for F1-F5, F8, F9, F10), otherwise the editKeys code
// of that function after an ESC, which the decoder looks up in editKeys.
// A key the configuration cannot reach (End: start of row has no editKeys
// entry; F6 and F7 on type "@") is dropped, as is the lone Esc, which on
// these terminals introduces keys but is none.
bool HoldConfiguredKey(Interpreter& in, int namedKey) {
  EditorState& e = in.editor;
  const Action action = Lookup(kExtendedKeys, platform::ScanCodeOf(namedKey));
  if (namedKey == platform::kNamedEscape || action == Action::kNone) return false;
  constexpr std::uint8_t kEscape = 0x1B;
  const auto hold = [&](std::uint8_t second, std::uint8_t third, std::uint8_t count) {
    e.heldKey = {kEscape, second, third};
    e.heldCount = count;
    e.heldNext = 0;
    return true;
  };
  const bool ansi = in.TerminalType() == machine::kTerminalAnsi;
  if (ansi) {
    for (const KeyBinding& b : kBracketSequences) {
      if (b.action == action) return hold('[', b.code, 3);
    }
    for (const KeyBinding& b : kLetterOSequences) {
      if (b.action == action) return hold('O', b.code, 3);
    }
  }
  for (int i = 0; i < cfg::kEditKeyCount; ++i) {
    const std::uint8_t code = in.ConfigByte(cfg::kEditKeys + i);
    if (kEditKeyActions[i] != action || LookupEditKeys(in, code) != action) continue;
    if (ansi && (code == '[' || code == 'O')) continue;  // would start a sequence
    return hold(code, 0, 2);
  }
  return false;
}

// The keyboard is read raw: Ctrl-C and Ctrl-S are editing keys here, and
// the 0 that leads a PC extended key is delivered as a key of its own.  A
// key that a poll has already taken waits in keyLookahead.  A queued
// function-key string is always delivered whole: repeated keys are not
// coalesced with it.
std::uint8_t EditorKey(Interpreter& in, bool typedOnly) {
  auto& queue = in.editor.keyQueue;
  if (queue[0] != 0xFF) {
    const std::uint8_t k = queue[0];
    for (std::size_t i = 0; i + 1 < queue.size() && queue[i] != 0xFF; ++i) queue[i] = queue[i + 1];
    return k;
  }
  EditorState& e = in.editor;
  if (e.heldNext < e.heldCount) return e.heldKey[e.heldNext++];
  if (const std::uint8_t k = in.con.keyLookahead; k != 0) {
    in.con.keyLookahead = 0;
    return k;
  }
  if (e.pageToFit && !typedOnly) {
    e.pageToFit = false;
    FitPageToWindow(in);
  }
  FlushOutput(in);
  for (;;) {
    const int k = WaitForKey(in);
    if (!platform::IsNamedKey(k)) return static_cast<std::uint8_t>(k);
    if (k == platform::kWindowChangedKey) {
      if (typedOnly) {
        e.pageToFit = true;
      } else {
        FitPageToWindow(in);
      }
      continue;
    }
    if (!typedOnly && HoldConfiguredKey(in, k)) return e.heldKey[e.heldNext++];
  }
}

}  // namespace tarn::editor
