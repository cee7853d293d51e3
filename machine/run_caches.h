// What the running program has looked up once and need not look up again:
// the record a variable name at a text position resolves to, the value of a
// numeric literal at a text position, the record of a line number that a
// jump goes to, where the search of a FOR for its NEXT ended, and the
// terminator of a statement that a RETURN goes back to.
//
// Only positions inside the stored program are remembered (a direct line
// is rewritten for every command), and only lookups that succeeded.  Every
// entry carries the generation it was made in; Invalidate starts a new
// generation, which drops them all at once.  It is called by everything that
// can make an entry wrong: a change of the program text (an edit, a load,
// REN, DEL, NEW, CHAIN), a change of the variable area other than a lookup
// (CLEAR and RUN, the creation of a record and the undoing of one, CHAIN's
// cut and move), every POKE and the end of every CALL, which can rewrite the
// text, the names and links of the records and the configuration words
// (FILL writes only inside a string's room and leaves the caches alone).  A
// program can therefore never see a cached answer differ from the one the
// lookup would give.
//
// Expressions are also kept decoded: see expr/decoded.h.
//
// The tables are direct-mapped; a collision only costs the full lookup.
#pragma once

#include <array>
#include <cstdint>

#include "machine/decimal_number.h"
#include "machine/statement_cache.h"
#include "platform/memory.h"

namespace tarn::machine {

struct CachedName {
  std::uint32_t generation = 0;
  platform::Position name = 0;   // first letter of the name in the text
  platform::Position after = 0;  // just after the name (and its "$")
  platform::Position data = 0;   // first data byte of the record
  std::uint8_t kind = 0;         // the record's kind byte
};

struct CachedLiteral {
  std::uint32_t generation = 0;
  platform::Position start = 0;  // first character of the literal
  platform::Position end = 0;    // the character that ended it
  DecimalNumber value;
};

// The search from the end of a FOR statement (its TextPointer and
// statementTerminator) for the NEXT that closes the loop: where it left the
// TextPointer (after that NEXT's variable name) and the statementTerminator.
struct CachedForScan {
  std::uint32_t generation = 0;
  platform::Position forEnd = 0;
  platform::Position after = 0;
  std::uint8_t forTerminator = 0;
  std::uint8_t nextTerminator = 0;
};

// The statementTerminator a statement start runs under when RETURN goes
// back to it in the middle of a line (exec/statement_scan.h, TerminatorAt).
struct CachedTerminator {
  std::uint32_t generation = 0;
  platform::Position position = 0;
  std::uint8_t terminator = 0;
};

struct CachedLine {
  std::uint32_t generation = 0;
  std::uint16_t number = 0;
  platform::Position record = 0;  // the ProgramLine record numbered `number`
};

struct Interpreter;

// One step of a decoded expression (expr/decoded.h) as the text reader takes
// it: push an operand, apply a function to the number on top of the
// ControlStack, or combine the two on top.
struct DecodedStep {
  using Combine = void (*)(DecimalNumber& left, const DecimalNumber& right);
  using Apply = void (*)(Interpreter& in, DecimalNumber& x);
  static constexpr std::uint8_t kKeepNone = 0xFF;
  Combine combine = nullptr;        // an operator's handler
  Apply apply = nullptr;            // a function's handler
  platform::Position variable = 0;  // operand: a variable's number; 0: `literal`
  platform::Position text = 0;      // the TextPointer the text reader has at this step
  std::uint8_t token = 0;           // the operator's or function's token; 0 for a push
  std::uint8_t keep = kKeepNone;    // the slot (0 the first) left holding this step's value
  DecimalNumber literal{};
};

// One step of the same expression in the working form, on an accumulator
// and a stack of the values waiting for their right-hand side: an operand
// (a variable or a literal) taken into the accumulator, or combined into it
// as the right-hand side of an operator; a function applied to the
// accumulator; an operator combining the waiting value with it.
struct WorkingStep {
  std::uint8_t action = 0;                            // see expr/decoded.cc
  std::uint8_t token = 0;                             // the operator's or function's token
  std::uint8_t keepOperand = DecodedStep::kKeepNone;  // the slot left holding the operand
  std::uint8_t keepResult = DecodedStep::kKeepNone;   // the slot left holding the result
  std::uint8_t literalSign = 0;                       // the literal in the working form:
  std::int16_t literalExponent = 0;                   // sign, exponent byte and mantissa
  platform::Position variable = 0;    // the operand: a variable's number; 0: the literal
  std::uint64_t literalMantissa = 0;  // as a binary integer
  DecimalNumber literal{};
  DecodedStep::Combine combine = nullptr;  // the handler of ^ (which goes through the stored form)
  DecodedStep::Apply apply = nullptr;      // a function's handler
};

struct DecodedExpression {
  static constexpr int kMaxSteps = 15;
  std::uint32_t generation = 0;
  platform::Position start = 0;   // first byte of the expression
  platform::Position end = 0;     // the byte that ended it
  std::uint8_t stepCount = 0;     // 0: not decoded
  std::uint8_t retries = 0;       // with no steps: decodings still to try
  std::uint8_t depth = 0;         // the deepest reader level the text takes, from 0
  std::uint8_t slots = 0;         // how many ControlStack slots it fills at once, at most
  std::uint8_t workingCount = 0;  // 0: every step in the stored form (a literal not plain)
  bool workingChain = false;      // the working steps are an operand, then operators with operands
  std::uint8_t shape = 0;         // how its value is made for EvaluateNumber (expr/decoded.cc)
  std::array<DecodedStep, kMaxSteps> steps{};
  std::array<WorkingStep, kMaxSteps> working{};
};

struct RunCaches {
  static constexpr std::uint32_t kNameEntries = 1024;
  static constexpr std::uint32_t kLiteralEntries = 512;
  static constexpr std::uint32_t kLineEntries = 256;
  static constexpr std::uint32_t kExpressionEntries = 64;
  static constexpr std::uint32_t kForScanEntries = 64;
  static constexpr std::uint32_t kTerminatorEntries = 64;

  std::uint32_t generation = 1;
  std::array<CachedName, kNameEntries> names{};
  std::array<CachedLiteral, kLiteralEntries> literals{};
  std::array<CachedLine, kLineEntries> lines{};
  std::array<DecodedExpression, kExpressionEntries> expressions{};
  std::array<CachedForScan, kForScanEntries> forScans{};
  std::array<CachedTerminator, kTerminatorEntries> terminators{};
  StatementTableCache statements{};

  void Invalidate() {
    if (++generation != 0) return;
    // After 2^32 generations an old entry could look current again.
    names.fill({});
    literals.fill({});
    lines.fill({});
    expressions.fill({});
    forScans.fill({});
    terminators.fill({});
    statements.fill({});
    generation = 1;
  }

  CachedName& NameSlot(platform::Position p) { return names[p & (kNameEntries - 1)]; }
  CachedLiteral& LiteralSlot(platform::Position p) { return literals[p & (kLiteralEntries - 1)]; }
  static std::uint8_t ExpressionIndex(platform::Position p) {
    return static_cast<std::uint8_t>((p ^ (p >> 6)) & (kExpressionEntries - 1));
  }
  DecodedExpression& ExpressionSlot(platform::Position p) {
    return expressions[ExpressionIndex(p)];
  }
  CachedForScan& ForScanSlot(platform::Position p) {
    return forScans[(p ^ (p >> 6)) & (kForScanEntries - 1)];
  }
  CachedTerminator& TerminatorSlot(platform::Position p) {
    return terminators[(p ^ (p >> 6)) & (kTerminatorEntries - 1)];
  }
  // Line numbers tend to be multiples of 10: spread them over the table.
  CachedLine& LineSlot(std::uint16_t n) {
    return lines[(static_cast<std::uint32_t>(n) * 40503u >> 8) & (kLineEntries - 1)];
  }
};

}  // namespace tarn::machine
