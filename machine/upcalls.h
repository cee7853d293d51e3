// Calls from a floor into a floor above it.
//
// Every floor includes only the headers of the floors below it (the order is
// kept by tools/check_floors.py).  A few paths must still reach upward: the
// command loop runs statements through the StatementTable, a keyboard poll
// that sees the break key stops the running program, the evaluator calls
// user functions and the EOF and TYP functions, an error report offers the
// editor, a wait that sees a termination signal leaves the interpreter.
// Those calls go through this table, which the top floor fills in when it
// makes the interpreter (startup/wiring.h); a lower floor names only the
// shape of the call, never the code behind it.
#pragma once

#include <array>
#include <cstdint>

#include "machine/error_codes.h"
#include "platform/memory.h"

namespace tarn::machine {

struct Interpreter;

// The StatementTable: one handler per token 9Ah..D8h, indexed by token - 9Ah.
// Each handler is called with the TextPointer just after its keyword.
using StatementHandler = void (*)(Interpreter&);
inline constexpr std::uint8_t kFirstStatementToken = 0x9A;
inline constexpr int kStatementTableSize = 0xD8 - 0x9A + 1;  // 63
using StatementTable = std::array<StatementHandler, kStatementTableSize>;

struct Upcalls {
  const StatementTable* statementTable = nullptr;

  // Statement execution, for the command loop.
  void (*executeStatement)(Interpreter&) = nullptr;
  void (*noteError)(Interpreter&, ErrorCode) = nullptr;
  void (*reportDirectError)(Interpreter&, ErrorCode) = nullptr;
  // The break key seen by a poll: the program stops where it is.
  void (*breakOut)(Interpreter&) = nullptr;
  // User-function calls, for the evaluator: the kind is 20h (numeric) or 30h
  // (string); the result is what CallUserFunction returns.
  std::uint16_t (*callUserFunction)(Interpreter&, std::uint8_t kind) = nullptr;
  // TYP: the kind of the next DATA item.
  int (*nextDataItemKind)(Interpreter&) = nullptr;

  // The channels: EOF, PRINT # and READ #, and closing every channel.
  std::uint8_t (*eofFunction)(Interpreter&, std::uint16_t channel) = nullptr;
  void (*printFileStatement)(Interpreter&) = nullptr;
  void (*readFileStatement)(Interpreter&) = nullptr;
  void (*closeAllChannels)(Interpreter&) = nullptr;

  // The editor opened on the failing line after an error; never returns.
  void (*editProgram)(Interpreter&, platform::Position firstLine,
                      std::uint8_t startColumn) = nullptr;

  // Leaving the interpreter; neither returns.
  void (*leaveAtEndOfInput)(Interpreter&) = nullptr;
  void (*leaveOnSignal)(Interpreter&, int signalNumber) = nullptr;
};

}  // namespace tarn::machine
