// Statements of the stored program kept decoded.
//
// The first time a statement at a text position runs under a statement
// terminator in a generation of the caches (see run_caches.h), the run loop
// tries to decode it: the variable it assigns or counts with (resolved
// through the name cache), where its expression starts, the line it jumps
// to, and the function that runs that form.  Later runs of it call that
// function, which reads no more of the text than the expressions.  The step
// from the end of a statement to the start of the next one is remembered in
// the same entry.
//
// An entry stays right for as long as its generation is current: the text,
// the variable records and the line records it was made from cannot change
// without a new generation.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"

namespace tarn::machine {

struct Interpreter;
struct DecodedStatement;

using DecodedRunner = void (*)(Interpreter& in, DecodedStatement& d);

// The statement start and the terminator it runs under, in one word.
constexpr std::uint32_t StatementKey(platform::Position start, std::uint8_t terminator) {
  return static_cast<std::uint32_t>(start) | static_cast<std::uint32_t>(terminator) << 16;
}

// One cache line each.
struct alignas(64) DecodedStatement {
  std::uint32_t generation = 0;
  std::uint32_t key = 0;            // StatementKey of the statement's token and terminator
  DecodedRunner run = nullptr;      // null: run by its handler from the text
  platform::Position start = 0;     // the statement's token
  std::uint8_t terminator = 0;      // the statementTerminator it runs under
  std::uint8_t retries = 0;         // not decoded: decodings still worth trying
  std::uint8_t backTerminator = 0;  // GOSUB: the terminator its return step leaves
  platform::Position variable = 0;  // a number's position, an array's data; NEXT: 0 for none
  // Where the handler's reading goes on: after the name (and the "=" of a
  // LET of a variable), after the line reference; IF: after THEN.
  platform::Position operand = 0;
  // IF: the THEN token, 0 until the first run finds it; LET a(v) = e: e.
  platform::Position then = 0;
  platform::Position subscript = 0;  // LET a(v) = e: v's number
  // LET: an expression that is a numeric variable alone, that number's
  // position (0: any other expression) and the end of its name.
  platform::Position source = 0;
  platform::Position sourceEnd = 0;
  platform::Position back = 0;    // GOSUB: the statement it returns to
  platform::Position target = 0;  // first text byte of the line jumped to; 0: not found
  std::uint16_t line = 0;         // the line number jumped to
  // FOR v = s TO l with s and l each a resolved numeric variable (its
  // number's position) or a literal of the literal cache (its position):
  // where l ends, 0 for any other form.
  platform::Position startVariable = 0;
  platform::Position startLiteral = 0;
  platform::Position limitVariable = 0;
  platform::Position limitLiteral = 0;
  platform::Position limitEnd = 0;
  // The step to the next statement, once taken: from the StatementKey
  // `from` (where the statement ended and its terminator there; 0 until
  // taken) to the StatementKey `nextKey`, whose entry is nextSlot.
  std::uint32_t from = 0;
  std::uint32_t nextKey = 0;
  std::uint8_t nextSlot = 0;
  // LET v = e and IF c THEN: the index in the expression table
  // (RunCaches::expressions) of the decoded entry of e (c) that the runner
  // makes the value of itself, once linked; runs that may still try to link.
  std::uint8_t expression = 0;
  std::uint8_t linkTries = 0;
};

static_assert(sizeof(DecodedStatement) == 64);

inline constexpr std::uint32_t kStatementEntries = 256;
using StatementTableCache = std::array<DecodedStatement, kStatementEntries>;

inline std::uint8_t StatementSlotIndex(platform::Position p) {
  return static_cast<std::uint8_t>(p ^ (p >> 8));
}
static_assert(kStatementEntries == 256, "StatementSlotIndex spans the table");

inline DecodedStatement& StatementSlot(StatementTableCache& table, platform::Position p) {
  return table[StatementSlotIndex(p)];
}
// A StatementKey's statement start and terminator.
constexpr platform::Position KeyStart(std::uint32_t key) {
  return static_cast<platform::Position>(key);
}
constexpr std::uint8_t KeyTerminator(std::uint32_t key) {
  return static_cast<std::uint8_t>(key >> 16);
}

}  // namespace tarn::machine
