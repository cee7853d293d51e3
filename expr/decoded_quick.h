// The quick forms of decoded expressions (decoded.h): the short shapes whose
// value is made without the general run, leaving only the reader's last
// writes to the ControlStack slots, its stack pointer and its TextPointer.
//
// DecodedNumber finds an expression's entry by its text position and runs
// the quick form of its shape.  A decoded statement that evaluates one
// expression keeps that entry's index instead (exec/decoded_statements.h),
// checks it with Linked, and runs the quick form itself.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "expr/stack_slots.h"
#include "expr/tables.h"
#include "machine/interpreter.h"
#include "machine/text.h"
#include "number/decimal.h"
#include "number/value_word.h"

namespace tarn::expr::quick {

using machine::DecimalNumber;
using machine::DecodedExpression;
using machine::DecodedStep;
using platform::Position;

// DecodedExpression::shape: the forms made without the general run.
// ORDER SHAPES (kQuickForms in decoded.cc)
enum Shape : std::uint8_t {
  kGeneral,      // EvaluateDecoded's run, then the pop
  kOperand,      // a variable or a literal alone
  kFunction,     // a function of an operand
  kSum,          // operand + operand
  kDifference,   // operand - operand
  kComparison,   // operand (relational operator) operand
  kCombination,  // operand (any other operator) operand
  kChain,        // the working form's chain
  kShapeCount,
};

// The entry `index` of the expression table when it holds the decoding of
// the expression at `start` in a quick shape (kShapeCount: any of them),
// and no reader level is in progress (where one is, the levels decide
// whether error 13 can fire; at the top level the decoding settled it): its
// quick form may then make the value.  Null otherwise.
//
// REQUIRES: the caller is a statement entry of the current generation,
// linked to `index` in that generation.  The entry's generation is then
// current too: an entry is only ever rewritten by a decoding, in the
// generation current at the time, or cleared together with the statements.
// Another expression may have taken it over since, or a decoding of this
// one may have found a name no longer resolved: hence the start and the
// shape.
inline const DecodedExpression* Linked(const Interpreter& in, std::uint8_t index, Position start,
                                       Shape shape) {
  const DecodedExpression& e = in.caches.expressions[index];
  if (e.start != start || (in.expr.nestingDepth | in.expr.totalNestingDepth) != 0) {
    return nullptr;
  }
  if (shape == kShapeCount ? e.shape == kGeneral : e.shape != shape) return nullptr;
  return &e;
}

// The first byte of slot k (0 the first) below the stack pointer sp.
inline std::uint8_t* SlotAt(Interpreter& in, Position sp, int k) {
  return in.image.At(static_cast<Position>(sp - (k + 1) * kSlot + 1));
}

// Whether the pushes of `slots` numbers from sp all find room; where they
// might not, error 9 is left to the stored-form run, which raises it at the
// reader's push.
inline bool HasRoom(const Interpreter& in, Position sp, int slots) {
  return sp >= in.expr.variableEnd + slots * kSlot;
}

// A number's word (DecimalNumber::Word) loaded from and stored to the image
// with the number's own widths, kept in a register in between.  (Written
// out for TARN8: through DecimalNumber::Load(p).Word() the compiler adds
// moves on every operand.)
inline std::uint64_t WordAt(const std::uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little && machine::kNumberBytes == 6) {
    std::uint32_t low;
    std::uint16_t high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + 4, 2);
    return low | std::uint64_t{high} << 32;
  } else {
    return DecimalNumber::Load(p).Word();
  }
}
inline void StoreWordAt(std::uint64_t word, std::uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little && machine::kNumberBytes == 6) {
    const auto low = static_cast<std::uint32_t>(word);
    const auto high = static_cast<std::uint16_t>(word >> 32);
    std::memcpy(p, &low, 4);
    std::memcpy(p + 4, &high, 2);
  } else {
    DecimalNumber::FromWord(word).Store(p);
  }
}

// The word of the value an operand step pushes.
inline std::uint64_t OperandWord(const Interpreter& in, const DecodedStep& s) {
  return s.variable != 0 ? WordAt(in.image.At(s.variable)) : s.literal.Word();
}
// The same as a value word (number/value_word.h).
inline std::uint64_t OperandValueWord(const Interpreter& in, const DecodedStep& s) {
  return s.variable != 0 ? number::bcd::LoadValueAt(in.image.At(s.variable))
                         : number::bcd::LoadValue(s.literal);
}

// A kCombination expression (or a kSum or kDifference one that the plain
// case does not take) through the operator's handler, with the reader's
// slots, stack pointer and TextPointer at the handler's call, so that an
// error it raises is raised as the reader raises it: the value's word, with
// the slots, the stack pointer and the TextPointer the reader leaves.
// REQUIRES: HasRoom(in, sp, 2), sp the stack pointer.
inline std::uint64_t CombineWord(Interpreter& in, const DecodedExpression& d, Position sp) {
  const DecodedStep& op = d.steps[2];
  const std::uint64_t a = OperandWord(in, d.steps[0]);
  const std::uint64_t b = OperandWord(in, d.steps[1]);
  std::uint8_t* left = SlotAt(in, sp, 0);
  StoreWordAt(a, left);
  StoreWordAt(b, SlotAt(in, sp, 1));
  in.expr.stackPointer = static_cast<Position>(sp - 2 * kSlot);
  in.exec.textPointer = op.text;
  DecimalNumber x = DecimalNumber::FromWord(a);
  op.combine(x, DecimalNumber::FromWord(b));
  StoreWordAt(x.Word(), left);
  in.expr.stackPointer = sp;
  in.exec.textPointer = d.end;
  return x.Word();
}

// A kFunction expression, as CombineWord.
// REQUIRES: HasRoom(in, sp, 1), sp the stack pointer.
inline std::uint64_t FunctionWord(Interpreter& in, const DecodedExpression& d, Position sp) {
  const DecodedStep& f = d.steps[1];
  const std::uint64_t a = OperandWord(in, d.steps[0]);
  std::uint8_t* top = SlotAt(in, sp, 0);
  StoreWordAt(a, top);
  in.expr.stackPointer = static_cast<Position>(sp - kSlot);
  in.exec.textPointer = f.text;
  DecimalNumber x = DecimalNumber::FromWord(a);
  f.apply(in, x);
  StoreWordAt(x.Word(), top);
  in.expr.stackPointer = sp;
  in.exec.textPointer = d.end;
  return x.Word();
}

// The sum or difference of the two operands of a kSum (kDifference)
// expression where the plain case of the add takes it (number/decimal.h):
// true, its value word in `sum`, with the slots and the TextPointer the
// reader leaves.  False, nothing written, where it does not or where the
// pushes might not find room.
template <bool kSubtract>
inline bool PlainSum(Interpreter& in, const DecodedExpression& d, std::uint64_t& sum) {
  const Position sp = in.expr.stackPointer;
  if (!HasRoom(in, sp, 2)) return false;
  const std::uint64_t a = OperandValueWord(in, d.steps[0]);
  const std::uint64_t b = OperandValueWord(in, d.steps[1]);
  if (!number::add_detail::PlainSumOfValues<kSubtract>(a, b, sum)) return false;
  number::bcd::StoreValueAt(sum, SlotAt(in, sp, 0));
  number::bcd::StoreValueAt(b, SlotAt(in, sp, 1));
  in.exec.textPointer = d.end;
  return true;
}

// The relational operators' truth tables: bit (2 * greater + equal) set
// where the operator holds, by token from kFirstOperator (as the operator
// table makes them).
inline constexpr std::array<std::uint8_t, kOperatorCount> kTruths = [] {
  std::array<std::uint8_t, kOperatorCount> t{};
  constexpr std::uint8_t kLessBit = 1, kEqualBit = 2, kGreaterBit = 4;
  t[machine::tok::kLess - kFirstOperator] = kLessBit;
  t[machine::tok::kGreater - kFirstOperator] = kGreaterBit;
  t[machine::tok::kLessEqual - kFirstOperator] = kLessBit | kEqualBit;
  t[machine::tok::kGreaterEqual - kFirstOperator] = kGreaterBit | kEqualBit;
  t[machine::tok::kEqual - kFirstOperator] = kEqualBit;
  t[machine::tok::kNotEqual - kFirstOperator] = kLessBit | kGreaterBit;
  return t;
}();

// A kComparison expression, which never raises an error: true, whether
// it holds in `truth`, with the slots the reader leaves (its value, one or
// zero, in the first, the right-hand operand in the second) and the stack
// pointer as it was.  The TextPointer is the caller's to set to d.end.
// False, nothing written, where the pushes might not find room.
[[gnu::always_inline]] inline bool Compare(Interpreter& in, const DecodedExpression& d,
                                           bool& truth) {
  const Position sp = in.expr.stackPointer;
  if (!HasRoom(in, sp, 2)) return false;
  const std::uint64_t a = OperandValueWord(in, d.steps[0]);
  const std::uint64_t b = OperandValueWord(in, d.steps[1]);
  const number::Comparison c = number::CompareValues(a, b);
  const unsigned truths = kTruths[d.steps[2].token - kFirstOperator];
  const unsigned bit = 1u << (2 * unsigned{c.greater} + unsigned{c.equal});
  truth = (truths & bit) != 0;
  StoreWordAt(truth ? machine::One().Word() : 0, SlotAt(in, sp, 0));
  number::bcd::StoreValueAt(b, SlotAt(in, sp, 1));
  return true;
}

// The value of an expression of a quick shape (any but kGeneral) as
// DecodedNumber makes it, the entry already found.
DecimalNumber Number(Interpreter& in, const DecodedExpression& d);
// The same for an operand (any operator) operand, through the operator's
// handler as the reader applies it.
DecimalNumber Combined(Interpreter& in, const DecodedExpression& d);
// The value by the stored-form steps one by one, as the reader takes them.
DecimalNumber StoredFormNumber(Interpreter& in, const DecodedExpression& d);

}  // namespace tarn::expr::quick
