// LET, DIM and COM: the statements that give variables their values and
// their shapes.
#include "exec/assignment.h"

#include <array>
#include <cstdint>
#include <span>

#include "exec/decoded_statements.h"
#include "expr/decoded_working.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "machine/width.h"
#include "number/value_word.h"

namespace tarn::exec {

using platform::Position;

using machine::ExpectCloseParen;
using machine::ExpectOpenParen;
using machine::PeekChar;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::SkipIfChar;
using machine::SkipIfComma;
namespace err = machine::err;
namespace tok = machine::tok;

namespace {

// A tokenised line holds at most 236 bytes and every bound takes at least
// two of them ("1,"), so no DIM can name more bounds than this.
constexpr int kMaxBounds = 128;

// Reads the bounds of an array after its "(" up to the ")": each an integer
// of at least 1 (error 78); the element count and its byte size must fit in
// 16 bits (error 34).  Returns how many were read.
int ReadBounds(Interpreter& in, std::array<std::uint16_t, kMaxBounds>& bounds) {
  int count = 0;
  std::uint32_t elements = 1;
  for (;;) {
    const std::uint16_t bound = expr::EvaluateWord(in);
    if (bound == 0) RaiseError(err::kZeroBound);
    if (count == kMaxBounds) RaiseError(err::kIntegerRange);
    bounds[count++] = bound;
    elements *= bound;
    if (elements * machine::kNumberBytes > 0xFFFF) RaiseError(err::kIntegerRange);
    if (!SkipIfComma(in)) break;
  }
  ExpectCloseParen(in);
  return count;
}

// One DIM item, the name already read: name$(capacity) or name(b1, ...).
void DimensionItem(Interpreter& in, const expr::VariableName& name) {
  ExpectOpenParen(in);
  if (name.isString) {
    const std::uint16_t capacity = expr::EvaluateWord(in);
    ExpectCloseParen(in);
    if (capacity == 0 || expr::FindVariable(in, name, expr::kind::kString) != 0) {
      RaiseError(err::kAlreadyDimensioned);
    }
    expr::CreateString(in, name, capacity);
    return;
  }
  std::array<std::uint16_t, kMaxBounds> bounds;
  const int count = ReadBounds(in, bounds);
  if (expr::FindVariable(in, name, expr::kind::kArray) != 0) RaiseError(err::kAlreadyDimensioned);
  expr::CreateArray(in, name, std::span<const std::uint16_t>(bounds.data(), count));
}

expr::VariableName RequireName(Interpreter& in) {
  expr::VariableName name;
  if (!expr::ReadVariableName(in, name)) RaiseError(err::kSyntax);
  return name;
}

// A simple numeric COM item: a new variable holding 0.
void CommonNumber(Interpreter& in, const expr::VariableName& name) {
  if (expr::FindVariable(in, name, expr::kind::kNumeric) != 0) {
    RaiseError(err::kAlreadyDimensioned);
  }
  expr::FindOrCreateVariable(in, name, expr::kind::kNumeric);
  expr::AllocateVariableBytes(in, machine::kNumberBytes);
}

}  // namespace

namespace {

// One "variable = expression" of a LET.
void LetItem(Interpreter& in) {
  if (const Position number = expr::RememberedNumber(in)) {
    if (!SkipIfChar(in, tok::kEqual)) RaiseError(err::kLetWithoutEquals);
    expr::EvaluateNumber(in).Store(in.image.At(number));
    return;
  }
  const expr::VariableRef target = expr::ReferenceVariable(in);
  if (!target.present) RaiseError(err::kSyntax);
  if (!SkipIfChar(in, tok::kEqual)) RaiseError(err::kLetWithoutEquals);
  if (target.isString) {
    expr::AssignString(in, target.chars, target.lengthField, target.room, target.substring);
  } else {
    expr::EvaluateNumber(in).Store(in.image.At(target.number));
  }
}

}  // namespace

// LET variable = expression {, variable = expression}
void LetStatement(Interpreter& in) {
  LetItem(in);
  ContinueLet(in);
}

void ContinueLet(Interpreter& in) {
  while (SkipIfComma(in)) LetItem(in);
}

namespace {

// ContinueLet for the decoded runners: the items after the first out of
// line, so that a LET of one item needs no frame.
[[gnu::noinline]] void LetItemsAfterFirst(Interpreter& in) {
  ContinueLet(in);
}
inline void ContinueDecodedLet(Interpreter& in) {
  if (PeekChar(in) == ',') [[unlikely]] {
    LetItemsAfterFirst(in);
  }
}

}  // namespace

namespace {

// The reader's evaluation of an expression that is a variable alone, into
// the number at `target`: the value pushed into the next ControlStack slot
// and popped again, the TextPointer after the name.
void CopyPlainSource(Interpreter& in, const DecodedStatement& d, Position target) {
  using number::bcd::LoadValueAt;
  using number::bcd::StoreValueAt;
  const std::uint64_t value = LoadValueAt(in.image.At(d.source));
  StoreValueAt(
      value, in.image.At(static_cast<Position>(in.expr.stackPointer - machine::kNumberBytes + 1)));
  StoreValueAt(value, in.image.At(target));
  in.exec.textPointer = d.sourceEnd;
}

}  // namespace

namespace {

// After the first runs of a LET v = e by the reader or DecodedNumber: the
// runner that makes e's value itself from its linked entry, for a LET with
// no item after e (the next item is left to the text).
void LinkLet(Interpreter& in, DecodedStatement& d) {
  --d.linkTries;
  const expr::quick::Shape shape = LinkExpression(in, d, d.operand);
  if (shape == expr::quick::kGeneral ||
      in.image.Byte(in.caches.expressions[d.expression].end) == ',') {
    return;
  }
  d.linkTries = 0;
  switch (shape) {
    case expr::quick::kSum:
      d.run = RunLinkedLetSum;
      return;
    case expr::quick::kDifference:
      d.run = RunLinkedLetDifference;
      return;
    case expr::quick::kFunction:
      d.run = RunLinkedLetFunction;
      return;
    case expr::quick::kCombination:
      d.run = RunLinkedLetCombination;
      return;
    case expr::quick::kChain:
      d.run = RunLinkedLetChain;
      return;
    default:
      d.run = RunLinkedLet;
      return;
  }
}

}  // namespace

void RunDecodedLetNumber(Interpreter& in, DecodedStatement& d) {
  const Position number = d.variable;
  if (d.source != 0 && ReaderCannotFail(in)) {
    CopyPlainSource(in, d, number);
  } else {
    const std::uint32_t key = d.key;
    in.exec.textPointer = d.operand;
    expr::EvaluateNumber(in).Store(in.image.At(number));
    // The expression may have run a function's body, which can take this
    // entry over or start a new generation.
    if (d.linkTries != 0 && d.key == key && d.generation == in.caches.generation) LinkLet(in, d);
  }
  ContinueDecodedLet(in);
}

namespace {

// A linked sum or difference the plain case does not take: by the
// operator's handler, as the reader applies it.
[[gnu::noinline]] void LetCombined(Interpreter& in, DecodedStatement& d,
                                   const machine::DecodedExpression& e) {
  in.exec.textPointer = d.operand;
  expr::quick::Combined(in, e).Store(in.image.At(d.variable));
}

template <bool kSubtract>
void RunLinkedLetPlainSum(Interpreter& in, DecodedStatement& d) {
  constexpr expr::quick::Shape kShape = kSubtract ? expr::quick::kDifference : expr::quick::kSum;
  const machine::DecodedExpression* e = expr::quick::Linked(in, d.expression, d.operand, kShape);
  if (e == nullptr) [[unlikely]] {
    RunDecodedLetNumber(in, d);
    return;
  }
  if (std::uint64_t sum; expr::quick::PlainSum<kSubtract>(in, *e, sum)) [[likely]] {
    number::bcd::StoreValueAt(sum, in.image.At(d.variable));
    return;
  }
  LetCombined(in, d, *e);
}

}  // namespace

void RunLinkedLetSum(Interpreter& in, DecodedStatement& d) {
  RunLinkedLetPlainSum<false>(in, d);
}
void RunLinkedLetDifference(Interpreter& in, DecodedStatement& d) {
  RunLinkedLetPlainSum<true>(in, d);
}

// A function of an operand and an operator on two operands: the pushes
// checked for room first, where the unlinked runner raises error 9.
template <expr::quick::Shape kShape, int kSlots,
          std::uint64_t (*kWord)(Interpreter&, const machine::DecodedExpression&, Position)>
void RunLinkedLetOperation(Interpreter& in, DecodedStatement& d) {
  const Position sp = in.expr.stackPointer;
  const machine::DecodedExpression* e = expr::quick::Linked(in, d.expression, d.operand, kShape);
  if (e == nullptr || !expr::quick::HasRoom(in, sp, kSlots)) {
    RunDecodedLetNumber(in, d);
    return;
  }
  expr::quick::StoreWordAt(kWord(in, *e, sp), in.image.At(d.variable));
}

void RunLinkedLetFunction(Interpreter& in, DecodedStatement& d) {
  RunLinkedLetOperation<expr::quick::kFunction, 1, expr::quick::FunctionWord>(in, d);
}
void RunLinkedLetCombination(Interpreter& in, DecodedStatement& d) {
  RunLinkedLetOperation<expr::quick::kCombination, 2, expr::quick::CombineWord>(in, d);
}

// The working form's chain; where it gives up, the stored form's steps.
void RunLinkedLetChain(Interpreter& in, DecodedStatement& d) {
  const machine::DecodedExpression* e =
      expr::quick::Linked(in, d.expression, d.operand, expr::quick::kChain);
  if (e == nullptr || !expr::quick::HasRoom(in, in.expr.stackPointer, e->slots)) {
    RunDecodedLetNumber(in, d);
    return;
  }
  if (std::uint64_t word; expr::ChainInWorkingForm(in, *e, word)) {
    expr::quick::StoreWordAt(word, in.image.At(d.variable));
    return;
  }
  in.exec.textPointer = d.operand;
  expr::quick::StoredFormNumber(in, *e).Store(in.image.At(d.variable));
}

void RunLinkedLet(Interpreter& in, DecodedStatement& d) {
  const machine::DecodedExpression* e =
      expr::quick::Linked(in, d.expression, d.operand, expr::quick::kShapeCount);
  if (e == nullptr) {
    RunDecodedLetNumber(in, d);
    return;
  }
  in.exec.textPointer = d.operand;
  expr::quick::Number(in, *e).Store(in.image.At(d.variable));
}

void RunDecodedLetElement(Interpreter& in, DecodedStatement& d) {
  const Position array = d.variable;
  in.exec.textPointer = d.operand;
  const Position element = expr::RememberedElement(in, array);
  if (!SkipIfChar(in, tok::kEqual)) RaiseError(err::kLetWithoutEquals);
  expr::EvaluateNumber(in).Store(in.image.At(element));
  ContinueDecodedLet(in);
}

// The subscript v of "a(v) =" is read as the reader reads it: its value
// pushed into the next ControlStack slot and popped again.  When that push
// or the subscript's range would fail, or an expression is already being
// evaluated (the reader's nesting limits), the element is found as
// RunDecodedLetElement finds it, which raises the error where the reader
// does.
void RunDecodedLetIndexed(Interpreter& in, DecodedStatement& d) {
  const Position array = d.variable;
  const Position subscript = d.subscript;
  const Position expression = d.then;
  const Position sp = in.expr.stackPointer;
  if (ReaderCannotFail(in)) {
    const machine::DecimalNumber value = machine::DecimalNumber::Load(in.image.At(subscript));
    const std::uint8_t exponent = value.Exponent();
    if (value.Sign() == 0 && (exponent == 0x81 || exponent == 0x82)) {
      const std::uint16_t k = expr::WordOf(value);
      if (k != 0 && k <= in.image.Word(static_cast<Position>(array + 2))) {
        const auto element = static_cast<Position>(array + 6 + (k - 1u) * machine::kNumberBytes);
        if (d.source != 0) {
          // The value of e goes into the slot the subscript's value took.
          CopyPlainSource(in, d, element);
        } else {
          value.Store(in.image.At(static_cast<Position>(sp - machine::kNumberBytes + 1)));
          in.exec.textPointer = expression;
          expr::EvaluateNumber(in).Store(in.image.At(element));
        }
        ContinueDecodedLet(in);
        return;
      }
    }
  }
  RunDecodedLetElement(in, d);
}

// DIM name$(n) | name(b1 {, b}) {, ...}
void DimStatement(Interpreter& in) {
  do {
    DimensionItem(in, RequireName(in));
  } while (SkipIfComma(in));
}

// COM item {, item}: DIM items and simple numeric variables, made before any
// other variable of the run so that they lie below ComBoundary and survive
// CHAIN.
void ComStatement(Interpreter& in) {
  RequireProgramMode(in);
  if (in.expr.variableEnd != in.expr.comBoundary) RaiseError(err::kComAfterVariables);
  do {
    const expr::VariableName name = RequireName(in);
    if (!name.isString && PeekChar(in) != tok::kOpenParen) {
      CommonNumber(in, name);
    } else {
      DimensionItem(in, name);
    }
  } while (SkipIfComma(in));
  in.expr.comBoundary = in.expr.variableEnd;
}

}  // namespace tarn::exec
