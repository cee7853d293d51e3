// FOR and NEXT.  A FOR leaves a ForFrame on the ControlStack (layout in
// control_stack.h) that its NEXT finds on top:
//
//   StackTop + 0       type 1
//            + 1       position of the control variable's value (16)
//            + 3       text position of the loop body (16)
//            + 5       step (DecimalNumber)
//            + 5 + N   limit (DecimalNumber)
#include <bit>
#include <cstring>

#include "exec/control_flow.h"
#include "exec/decoded_statements.h"
#include "exec/run_loop.h"
#include "exec/statement_scan.h"
#include "expr/evaluator.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/decimal.h"
#include "number/value_word.h"

namespace tarn::exec {

using platform::Position;

using machine::ExpectChar;
using machine::PopBytes;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::SkipIfChar;
using machine::StackTop;
namespace err = machine::err;
namespace frame = machine::frame;
using machine::kCarriageReturn;
namespace tok = machine::tok;

namespace {

using machine::DecimalNumber;

constexpr int kVariableOffset = 1;
constexpr int kStepOffset = 5;
constexpr int kLimitOffset = 5 + machine::kNumberBytes;

DecimalNumber LoadNumber(const Interpreter& in, Position p) {
  return DecimalNumber::Load(in.image.At(p));
}
void StoreNumber(Interpreter& in, Position p, const DecimalNumber& x) {
  x.Store(in.image.At(p));
}

// The frame's variable and body positions, little-endian like every word of
// the image, as one 32-bit word: written by one store and read by one load,
// so that a NEXT right after its FOR reads them back without a stall, and a
// NEXT touches the frame with as few loads as it can (a variable whose
// position equals the frame's modulo 4096 makes every load that overlaps its
// last store wait).
void StoreForLinks(Interpreter& in, Position f, Position variable, Position body) {
  std::uint32_t links = variable | static_cast<std::uint32_t>(body) << 16;
  if constexpr (std::endian::native == std::endian::big) links = __builtin_bswap32(links);
  std::memcpy(in.image.At(static_cast<Position>(f + kVariableOffset)), &links, 4);
}
std::uint32_t LoadForLinks(const Interpreter& in, Position f) {
  std::uint32_t links;
  std::memcpy(&links, in.image.At(static_cast<Position>(f + kVariableOffset)), 4);
  if constexpr (std::endian::native == std::endian::big) links = __builtin_bswap32(links);
  return links;
}

// The loop test on value words (number/value_word.h): with a step of zero
// or more the loop goes on while the variable has not passed the limit
// upward, with a negative step downward.
[[gnu::always_inline]] inline bool LoopContinues(std::uint64_t value, std::uint64_t step,
                                                 std::uint64_t limit) {
  if (((step >> 8) & 0xFF) == 0) return !number::CompareValues(value, limit).greater;
  return !number::CompareValues(limit, value).greater;
}

// The bytes of a plain variable name as the text holds it.
bool IsNameByte(std::uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '$' ||
         b == ' ';
}

// From the end of a FOR statement: the NEXT that closes its loop, counting
// the FORs and NEXTs that begin statements in between.  Leaves the
// TextPointer after that NEXT's variable name.  Error 118 (against the last
// line) when there is none, 35 when it names a string variable.
//
// In the stored program the search gives the same answer every time until
// the text or the variables change, so where it ended is remembered.  Only a
// NEXT with a plain name or none is remembered: the subscripts of an element
// are expressions, which must be read every time.
void FindMatchingNext(Interpreter& in) {
  const Position forEnd = in.exec.textPointer;
  const std::uint8_t forTerminator = in.exec.statementTerminator;
  machine::CachedForScan& slot = in.caches.ForScanSlot(forEnd);
  if (slot.generation == in.caches.generation && slot.forEnd == forEnd &&
      slot.forTerminator == forTerminator) {
    in.exec.textPointer = slot.after;
    in.exec.statementTerminator = slot.nextTerminator;
    return;
  }
  for (int depth = 1; depth > 0;) {
    const std::uint8_t t = FindStatement(in, tok::kFor, tok::kNext);
    if (t == 0) {
      in.exec.textPointer = static_cast<Position>(in.ProgramEnd() - 1);
      RaiseError(err::kForWithoutNext);
    }
    depth += t == tok::kFor ? 1 : -1;
  }
  const Position name = in.exec.textPointer;
  const expr::VariableRef named = expr::ReferenceVariable(in);
  if (named.present && named.isString) RaiseError(err::kTypeMismatch);
  if (!in.InStoredProgram(forEnd)) return;
  for (Position p = name; p < in.exec.textPointer; ++p) {
    if (!IsNameByte(in.image.Byte(p))) return;
  }
  // Taken after the name was read: creating its variable starts a new generation.
  slot = {.generation = in.caches.generation,
          .forEnd = forEnd,
          .after = in.exec.textPointer,
          .forTerminator = forTerminator,
          .nextTerminator = in.exec.statementTerminator};
}

// The end of NEXT once the variable holds its new value: the test, the
// jump back or the end of the loop.
[[gnu::always_inline]] inline void EndNext(Interpreter& in, Position variable, Position body,
                                           std::uint64_t value, std::uint64_t step,
                                           std::uint64_t limit) {
  number::bcd::StoreValueAt(value, in.image.At(variable));
  if (LoopContinues(value, step, limit)) {
    in.exec.textPointer = body;
    // A body that starts a line runs outside any THEN part; a body further
    // on in a line keeps the terminator as it stands.
    if (StartsLine(in, body)) in.exec.statementTerminator = kCarriageReturn;
    in.exec.jumped = true;
    return;
  }
  PopBytes(in, frame::kForBytes);
  number::bcd::StoreValueAt(limit, in.image.At(variable));
}

// NextLoop for a sum that is not plain, by the full addition.  Kept out of
// line and reached by a tail call, so that NextLoop calls nothing on its
// way and keeps its numbers in registers it need not save.
[[gnu::noinline]] void NextBySum(Interpreter& in, Position f, Position variable, Position body) {
  using number::bcd::LoadValueAt;
  const std::uint64_t step = LoadValueAt(in.image.At(static_cast<Position>(f + kStepOffset)));
  const std::uint64_t limit = LoadValueAt(in.image.At(static_cast<Position>(f + kLimitOffset)));
  DecimalNumber value = LoadNumber(in, variable);
  number::DecimalAdd(value, LoadNumber(in, static_cast<Position>(f + kStepOffset)), value);
  EndNext(in, variable, body, number::bcd::LoadValue(value), step, limit);
}

// NEXT once its variable was matched against the ForFrame at f (whose body
// starts at `body`): the step, the test, the jump back or the end of the
// loop.  Inline in both NEXTs, so that the frame's words stay in registers.
[[gnu::always_inline]] inline void NextLoop(Interpreter& in, Position f, Position variable,
                                            Position body) {
  // The numbers as value words, the step and its sum by PlainSumOfValues.
  using number::bcd::LoadValueAt;
  const std::uint64_t step = LoadValueAt(in.image.At(static_cast<Position>(f + kStepOffset)));
  const std::uint64_t limit = LoadValueAt(in.image.At(static_cast<Position>(f + kLimitOffset)));
  std::uint64_t value;
  if (!number::add_detail::PlainSumOfValues<false>(LoadValueAt(in.image.At(variable)), step,
                                                   value)) {
    NextBySum(in, f, variable, body);
    return;
  }
  EndNext(in, variable, body, value, step, limit);
}

}  // namespace

// FOR variable = start TO limit [STEP step]
void ForStatement(Interpreter& in) {
  RequireProgramMode(in);
  expr::VariableRef v{.present = true, .number = expr::RememberedNumber(in)};
  if (v.number == 0) v = expr::ReferenceVariable(in);
  if (!v.present) RaiseError(err::kSyntax);
  if (v.isString) RaiseError(err::kStringForVariable);
  ForLoop(in, v.number, nullptr);
}

namespace {

// The value word of a plain operand of a decoded FOR: its variable's
// number, or its literal's value while the literal cache still holds it.
bool PlainValue(Interpreter& in, Position variable, Position literal, std::uint64_t& value) {
  if (variable != 0) {
    value = number::bcd::LoadValueAt(in.image.At(variable));
    return true;
  }
  const machine::CachedLiteral& e = in.caches.LiteralSlot(literal);
  if (e.generation != in.caches.generation || e.start != literal) return false;
  value = number::bcd::LoadValue(e.value);
  return true;
}

// "= s TO l" of a decoded FOR whose s and l are plain operands, as the
// reader evaluates them: s pushed into the next ControlStack slot, popped
// and stored, l pushed into the same slot and left there, the TextPointer
// after l.  False, nothing done, when the reader could fail (its nesting
// limits, the room for l) or a literal has left the literal cache.
bool PlainRange(Interpreter& in, const DecodedStatement& d, Position variable) {
  if (!ReaderCannotFail(in)) return false;
  const Position sp = in.expr.stackPointer;
  std::uint64_t start;
  std::uint64_t limit = 0;
  if (!PlainValue(in, d.startVariable, d.startLiteral, start) ||
      (d.limitVariable == 0 && !PlainValue(in, 0, d.limitLiteral, limit))) {
    return false;
  }
  number::bcd::StoreValueAt(start, in.image.At(variable));
  // Read after the store: l may be the variable itself.
  if (d.limitVariable != 0) limit = number::bcd::LoadValueAt(in.image.At(d.limitVariable));
  const auto slot = static_cast<Position>(sp - machine::kNumberBytes + 1);
  number::bcd::StoreValueAt(limit, in.image.At(slot));
  in.expr.stackPointer = static_cast<Position>(sp - machine::kNumberBytes);
  in.exec.textPointer = d.limitEnd;
  return true;
}

}  // namespace

void ForLoop(Interpreter& in, Position variable, DecodedStatement* d) {
  if (d == nullptr || d->limitEnd == 0 || !PlainRange(in, *d, variable)) {
    ExpectChar(in, tok::kEqual);
    StoreNumber(in, variable, expr::EvaluateNumber(in));
    ExpectChar(in, tok::kTo);
    expr::EvaluateExpression(in);
  }
  if (SkipIfChar(in, tok::kStep)) {
    expr::EvaluateExpression(in);
  } else {
    machine::One().Store(in.image.At(PushInPlace(in, machine::kNumberBytes)));
  }
  const Position forEnd = in.exec.textPointer;
  const std::uint8_t forTerminator = in.exec.statementTerminator;
  Position body;
  std::uint8_t bodyTerminator;
  const std::uint32_t from = machine::StatementKey(forEnd, forTerminator);
  if (d != nullptr && d->from == from && d->generation == in.caches.generation) {
    body = machine::KeyStart(d->nextKey);
    bodyTerminator = machine::KeyTerminator(d->nextKey);
  } else {
    if (!NextStatementStart(in)) {
      in.exec.textPointer = forEnd;
      RaiseError(err::kForAtEnd);
    }
    body = in.exec.textPointer;
    bodyTerminator = in.exec.statementTerminator;
    in.exec.textPointer = forEnd;
    in.exec.statementTerminator = forTerminator;
    // The step to the body is the step from the end of the statement, which
    // the run loop remembers in the same fields (run_loop.cc): a FOR whose
    // body is skipped steps on from its NEXT instead, and the two take
    // turns there.
    if (d != nullptr && d->generation == in.caches.generation) {
      d->from = from;
      d->nextKey = machine::StatementKey(body, bodyTerminator);
      d->nextSlot = machine::StatementSlotIndex(body);
    }
  }
  const Position f = PushInPlace(in, kStepOffset);
  in.image.SetByte(f, frame::kFor);
  StoreForLinks(in, f, variable, body);
  FindMatchingNext(in);

  using number::bcd::LoadValueAt;
  const DecimalNumber limit = LoadNumber(in, static_cast<Position>(f + kLimitOffset));
  if (LoopContinues(LoadValueAt(in.image.At(variable)),
                    LoadValueAt(in.image.At(static_cast<Position>(f + kStepOffset))),
                    number::bcd::LoadValue(limit))) {
    in.exec.textPointer = body;
    in.exec.statementTerminator = bodyTerminator;
    in.exec.jumped = true;
    return;
  }
  // The body is skipped: execution goes on after the matching NEXT, in the
  // line (and so with the statementTerminator) the search left.
  PopBytes(in, frame::kForBytes);
  StoreNumber(in, variable, limit);
}

// NEXT [variable]
void NextStatement(Interpreter& in) {
  RequireProgramMode(in);
  const Position f = StackTop(in);
  if (in.image.Byte(f) != frame::kFor) RaiseError(err::kNextWithoutFor);
  const std::uint32_t links = LoadForLinks(in, f);
  const auto variable = static_cast<Position>(links);
  if (const Position remembered = expr::RememberedNumber(in)) {
    if (remembered != variable) RaiseError(err::kNextWithoutFor);
  } else {
    const expr::VariableRef named = expr::ReferenceVariable(in);
    if (named.present) {
      if (named.isString) RaiseError(err::kTypeMismatch);
      if (named.number != variable) RaiseError(err::kNextWithoutFor);
    }
  }
  NextLoop(in, f, variable, static_cast<Position>(links >> 16));
}

void RunDecodedFor(Interpreter& in, DecodedStatement& d) {
  const Position variable = d.variable;
  const Position operand = d.operand;
  ++in.exec.textPointer;
  RequireProgramMode(in);
  in.exec.textPointer = operand;
  ForLoop(in, variable, &d);
}

// NextStatement with the name already matched to its variable: the checks
// in the same order, each with the TextPointer where the handler has it.
void RunDecodedNext(Interpreter& in, DecodedStatement& d) {
  ++in.exec.textPointer;
  RequireProgramMode(in);
  const Position f = StackTop(in);
  if (in.image.Byte(f) != frame::kFor) RaiseError(err::kNextWithoutFor);
  const std::uint32_t links = LoadForLinks(in, f);
  const auto variable = static_cast<Position>(links);
  in.exec.textPointer = d.operand;
  if (d.variable != 0 && d.variable != variable) RaiseError(err::kNextWithoutFor);
  NextLoop(in, f, variable, static_cast<Position>(links >> 16));
}

}  // namespace tarn::exec
