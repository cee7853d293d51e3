// Decoding follows the text reader of evaluator.cc rule for rule over the
// part of the syntax it covers, and gives up wherever the reader would take
// any other path.
#include "expr/decoded.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "expr/decoded_quick.h"
#include "expr/decoded_working.h"
#include "expr/operands.h"
#include "expr/records.h"
#include "expr/stack_slots.h"
#include "expr/tables.h"
#include "machine/control_stack.h"
#include "machine/text.h"
#include "number/convert.h"
#include "number/decimal.h"

namespace tarn::expr {

using machine::DecodedExpression;
using machine::DecodedStep;
using platform::Position;
using quick::HasRoom;
using quick::OperandWord;
using quick::Shape;
using quick::SlotAt;
using quick::StoreWordAt;
namespace tok = machine::tok;

namespace {

using enum quick::Shape;

bool IsRelational(std::uint8_t token) {
  switch (token) {
    case tok::kLess:
    case tok::kGreater:
    case tok::kLessEqual:
    case tok::kGreaterEqual:
    case tok::kEqual:
    case tok::kNotEqual:
      return true;
    default:
      return false;
  }
}

// Whether the reader could raise error 13 somewhere in this expression,
// with `depth` and `total` levels already in progress.
bool MayNestTooDeep(int depth, int total, const DecodedExpression& d) {
  return depth + d.depth >= kMaxNestingDepth || total + d.depth >= kMaxTotalNestingDepth;
}
bool MayNestTooDeep(const Interpreter& in, const DecodedExpression& d) {
  return MayNestTooDeep(in.expr.nestingDepth, in.expr.totalNestingDepth, d);
}

// The quick forms are only for what the reader takes from the top level
// without error 13, so that DecodedNumber need not look at the depth there.
Shape ShapeOf(const DecodedExpression& d) {
  if (MayNestTooDeep(0, 0, d)) return kGeneral;
  if (d.workingCount != 0) return d.workingChain ? kChain : kGeneral;
  const DecodedStep* s = d.steps.data();
  switch (d.stepCount) {
    case 1:
      return kOperand;
    case 2:
      return s[1].apply != nullptr ? kFunction : kGeneral;
    case 3:
      if (s[1].token != 0 || s[2].combine == nullptr) return kGeneral;
      if (s[2].token == tok::kPlus) return kSum;
      if (s[2].token == tok::kMinus) return kDifference;
      return IsRelational(s[2].token) ? kComparison : kCombination;
    default:
      return kGeneral;
  }
}

// Why a decoding gave up: the text needs the reader, or a name in it has
// not yet been resolved (the reader will resolve it; a later try may do).
// (kNoLiteral stays inside the Decoder: no number starts where one might.)
enum class Outcome { kDecoded, kNeedsReader, kNameUnresolved, kNoLiteral };

// The one-operand operators as steps on the top of the stack, with the
// handlers the reader applies.
void NegateStep(Interpreter&, DecimalNumber& x) {
  OperatorFor(tok::kUnaryMinus).handler(x, x);
}
void NotStep(Interpreter&, DecimalNumber& x) {
  OperatorFor(tok::kNot).handler(x, x);
}

class Decoder {
 public:
  Decoder(Interpreter& in, DecodedExpression& out, Position start)
      : in_(in), out_(out), p_(start) {}

  Outcome Run() {
    out_.stepCount = 0;
    out_.depth = 0;
    out_.shape = kGeneral;
    const Outcome o = Expression(kSentinelPrecedence, 0);
    if (o == Outcome::kDecoded) {
      out_.end = p_;
      MarkKeptValues();
      CompileWorkingSteps(out_);
      out_.shape = ShapeOf(out_);
    }
    return o;
  }

 private:
  // ReadExpression with `pending` at reader level `level`.
  Outcome Expression(std::uint8_t pending, int level) {
    if (level >= 255) return Outcome::kNeedsReader;
    if (level > out_.depth) out_.depth = static_cast<std::uint8_t>(level);
    if (const Outcome o = Operand(level); o != Outcome::kDecoded) return o;
    for (;;) {
      const std::uint8_t b = in_.image.Byte(p_);
      if (b < kFirstOperator || b == 0xFF) {
        // The reader refuses a name with a "(" after it here.
        return NameWithParenthesisAt(p_) ? Outcome::kNeedsReader : Outcome::kDecoded;
      }
      if (b >= tok::kFirstFunction) return Outcome::kNeedsReader;
      const OperatorEntry& op = OperatorFor(b);
      if (op.precedence <= pending) return Outcome::kDecoded;
      if (TakesOneOperand(op.precedence)) return Outcome::kNeedsReader;
      ++p_;
      if (const Outcome o = Expression(op.precedence, level + 1); o != Outcome::kDecoded) {
        return o;
      }
      // The reader applies the operator with the TextPointer after the
      // right-hand side.
      if (!Add({.combine = op.handler, .text = p_, .token = b})) return Outcome::kNeedsReader;
    }
  }

  // ReadOperand, when it succeeds.
  Outcome Operand(int level) {
    const std::uint8_t b = in_.image.Byte(p_);
    if (IsLetter(b)) {
      const machine::CachedName& e = in_.caches.NameSlot(p_);
      if (e.generation != in_.caches.generation || e.name != p_) return Outcome::kNameUnresolved;
      if (e.kind != kind::kNumeric) return Outcome::kNeedsReader;
      // The reader pushes with the TextPointer after the name.
      p_ = e.after;
      return Add({.variable = e.data, .text = p_}) ? Outcome::kDecoded : Outcome::kNeedsReader;
    }
    switch (b) {
      case tok::kOpenParen: {
        ++p_;
        if (const Outcome o = Expression(kSentinelPrecedence, level + 1); o != Outcome::kDecoded) {
          return o;
        }
        if (in_.image.Byte(p_) != ')') return Outcome::kNeedsReader;
        ++p_;
        return Outcome::kDecoded;
      }
      case tok::kPlus:
      case tok::kMinus: {
        // A sign directly before a number belongs to the literal; else the
        // reader skips a "+" and takes a "-" as unary minus.
        const Outcome o = Literal();
        if (o != Outcome::kNoLiteral) return o;
        if (b == tok::kMinus) return Unary(tok::kUnaryMinus, level);
        ++p_;
        return Operand(level);
      }
      case tok::kUnaryMinus:
      case tok::kNot:
        return Unary(b, level);
      case '+':
      case '-':
      case '.':
      case ' ':
        return LiteralOnly();
      default:
        if (b >= '0' && b <= '9') return LiteralOnly();
        if (b >= tok::kFirstFunction && b <= tok::kLastFunction) return Function(b, level);
        return Outcome::kNeedsReader;
    }
  }

  // Unary minus or NOT: the reader reads the operand with the operator
  // pending, one level down, and applies it in place on the top of the
  // stack (which never fails) with the TextPointer after the operand.
  Outcome Unary(std::uint8_t token, int level) {
    ++p_;
    const Outcome o = Expression(OperatorFor(token).precedence, level + 1);
    if (o != Outcome::kDecoded) return o;
    const DecodedStep s{
        .apply = token == tok::kNot ? NotStep : NegateStep, .text = p_, .token = token};
    return Add(s) ? Outcome::kDecoded : Outcome::kNeedsReader;
  }

  // A function of one argument, as the reader applies it: with the
  // TextPointer after the ")".
  Outcome Function(std::uint8_t token, int level) {
    if (!IsPureFunction(token)) return Outcome::kNeedsReader;
    if (in_.image.Byte(static_cast<Position>(p_ + 1)) != tok::kOpenParen) {
      return Outcome::kNeedsReader;
    }
    p_ = static_cast<Position>(p_ + 2);
    if (const Outcome o = Expression(kSentinelPrecedence, level + 1); o != Outcome::kDecoded) {
      return o;
    }
    if (in_.image.Byte(p_) != ')') return Outcome::kNeedsReader;
    ++p_;
    const DecodedStep s{.apply = FunctionFor(token).handler, .text = p_, .token = token};
    return Add(s) ? Outcome::kDecoded : Outcome::kNeedsReader;
  }

  bool NameWithParenthesisAt(Position p) const {
    if (!IsLetter(in_.image.Byte(p))) return false;
    while (IsNameChar(in_.image.Byte(p))) ++p;
    return in_.image.Byte(p) == tok::kOpenParen;
  }

  // Which slot each step writes (a push the one above the top, a function
  // the top, an operator the left operand's): the last step to write a slot
  // leaves its bytes there.
  void MarkKeptValues() {
    std::array<int, DecodedExpression::kMaxSteps> last{};
    int count = 0;
    int slots = 0;
    for (int k = 0; k < out_.stepCount; ++k) {
      DecodedStep& s = out_.steps[k];
      s.keep = DecodedStep::kKeepNone;
      int slot = 0;
      if (s.token == 0) {
        slot = count++;
        slots = std::max(slots, count);
      } else if (s.combine != nullptr) {
        slot = --count - 1;
      } else {
        slot = count - 1;
      }
      last[static_cast<std::size_t>(slot)] = k;
    }
    for (int slot = 0; slot < slots; ++slot) {
      out_.steps[static_cast<std::size_t>(last[static_cast<std::size_t>(slot)])].keep =
          static_cast<std::uint8_t>(slot);
    }
    out_.slots = static_cast<std::uint8_t>(slots);
  }

  // ReadLiteral: the reader pushes with the TextPointer on the literal's
  // first byte, and leaves it on the byte that ended the number.
  // kNoLiteral, nothing moved, where no number starts here.
  Outcome Literal() {
    const number::ParseResult r =
        number::ParseNumber(in_.image.At(p_), platform::DataImage::BytesFrom(p_));
    if (!r.ok) return Outcome::kNoLiteral;
    if (!Add({.text = p_, .literal = r.value})) return Outcome::kNeedsReader;
    p_ = static_cast<Position>(p_ + r.consumed - 1);
    return Outcome::kDecoded;
  }

  // A literal, where nothing else can start here: without one the reader
  // raises an error.
  Outcome LiteralOnly() {
    const Outcome o = Literal();
    return o == Outcome::kNoLiteral ? Outcome::kNeedsReader : o;
  }

  bool Add(const DecodedStep& s) {
    if (out_.stepCount == DecodedExpression::kMaxSteps) return false;
    out_.steps[out_.stepCount++] = s;
    return true;
  }

  Interpreter& in_;
  DecodedExpression& out_;
  Position p_;
};

// How many times an expression whose names were not all resolved is decoded
// again (in one generation) before it is left to the reader for good.
constexpr std::uint8_t kRetries = 2;

// The steps one by one on the stored form, as the reader takes them.
void Run(Interpreter& in, const DecodedExpression& d) {
  for (int k = 0; k < d.stepCount; ++k) {
    const DecodedStep& s = d.steps[k];
    in.exec.textPointer = s.text;
    if (s.combine != nullptr) {
      ApplyTwoOperands(in, s.combine);
    } else if (s.apply != nullptr) {
      ApplyFunction(in, s.apply);
    } else if (s.variable != 0) {
      std::memcpy(in.image.At(PushSlot(in)), in.image.At(s.variable), kSlot);
    } else {
      s.literal.Store(in.image.At(PushSlot(in)));
    }
  }
  in.exec.textPointer = d.end;
}

// The value an operand step pushes.
DecimalNumber OperandValue(const Interpreter& in, const DecodedStep& s) {
  return s.variable != 0 ? DecimalNumber::Load(in.image.At(s.variable)) : s.literal;
}

// The stored-form run of the two commonest short forms, an operator on two
// operands and a function of one, without the general loop: the same slot
// writes, stack pointer and TextPointer at the handler's call, so that an
// error it raises is raised as the reader raises it.  False, nothing done,
// for any other form or where a push could reach error 9.
bool RunShort(Interpreter& in, const DecodedExpression& d) {
  const Position sp = in.expr.stackPointer;
  const DecimalNumber a = OperandValue(in, d.steps[0]);
  if (d.stepCount == 3) {
    const DecodedStep& second = d.steps[1];
    const DecodedStep& op = d.steps[2];
    if (second.token != 0 || op.combine == nullptr) return false;
    if (sp < in.expr.variableEnd + 2 * kSlot) return false;
    const DecimalNumber b = OperandValue(in, second);
    std::uint8_t* left = in.image.At(static_cast<Position>(sp - kSlot + 1));
    a.Store(left);
    b.Store(in.image.At(static_cast<Position>(sp - 2 * kSlot + 1)));
    in.expr.stackPointer = static_cast<Position>(sp - 2 * kSlot);
    in.exec.textPointer = op.text;
    DecimalNumber r = a;
    op.combine(r, b);
    r.Store(left);
  } else {
    const DecodedStep& f = d.steps[1];
    if (d.stepCount != 2 || f.apply == nullptr) return false;
    if (sp < in.expr.variableEnd + kSlot) return false;
    std::uint8_t* top = in.image.At(static_cast<Position>(sp - kSlot + 1));
    a.Store(top);
    in.expr.stackPointer = static_cast<Position>(sp - kSlot);
    in.exec.textPointer = f.text;
    DecimalNumber r = a;
    f.apply(in, r);
    r.Store(top);
  }
  in.expr.stackPointer = static_cast<Position>(sp - kSlot);
  in.exec.textPointer = d.end;
  return true;
}

// A value word as a number.
inline DecimalNumber NumberOfValue(std::uint64_t value) {
  DecimalNumber x;
  number::bcd::StoreValue(value, x);
  return x;
}

// The way to the value when the quick forms do not take the expression:
// the stored-form steps when it is decoded (or can be now), else the text
// reader.  Out of line, so that the quick forms keep their values in
// registers and need no frame.
[[gnu::noinline]] DecimalNumber UndecodedNumber(Interpreter& in) {
  if (!EvaluateDecoded(in)) return ReadNumber(in);
  return machine::PopNumber(in);
}

}  // namespace

DecimalNumber quick::StoredFormNumber(Interpreter& in, const DecodedExpression& d) {
  Run(in, d);
  return machine::PopNumber(in);
}

namespace {

// CombineWord out of line, so that SumNumber needs no frame.
[[gnu::noinline]] DecimalNumber CombineAsReader(Interpreter& in, const DecodedExpression& d,
                                                Position sp) {
  return DecimalNumber::FromWord(quick::CombineWord(in, d, sp));
}

// The quick forms, each given the decoded expression and making its value
// as the reader would leave it: a value made without an error leaves only
// its last writes to be seen, the result in the first slot, the right-hand
// operand in the second.
DecimalNumber GeneralNumber(Interpreter& in, const DecodedExpression&) {
  return UndecodedNumber(in);
}

DecimalNumber OperandNumber(Interpreter& in, const DecodedExpression& d) {
  const Position sp = in.expr.stackPointer;
  if (!HasRoom(in, sp, 1)) return UndecodedNumber(in);
  const std::uint64_t a = OperandWord(in, d.steps[0]);
  StoreWordAt(a, SlotAt(in, sp, 0));
  in.exec.textPointer = d.end;
  return DecimalNumber::FromWord(a);
}

DecimalNumber CombinationNumber(Interpreter& in, const DecodedExpression& d) {
  const Position sp = in.expr.stackPointer;
  if (!HasRoom(in, sp, 2)) return UndecodedNumber(in);
  return CombineAsReader(in, d, sp);
}

DecimalNumber FunctionNumber(Interpreter& in, const DecodedExpression& d) {
  const Position sp = in.expr.stackPointer;
  if (!HasRoom(in, sp, 1)) return UndecodedNumber(in);
  return DecimalNumber::FromWord(quick::FunctionWord(in, d, sp));
}

// The sum or difference of two operands where the plain case of the add
// takes it (number/decimal.h), else through the handler as the reader.
template <bool kSubtract>
DecimalNumber SumNumber(Interpreter& in, const DecodedExpression& d) {
  if (std::uint64_t sum; quick::PlainSum<kSubtract>(in, d, sum)) return NumberOfValue(sum);
  const Position sp = in.expr.stackPointer;
  if (!HasRoom(in, sp, 2)) return UndecodedNumber(in);
  return CombineAsReader(in, d, sp);
}

// A relational operator on two operands, which never raises an error.
DecimalNumber ComparisonNumber(Interpreter& in, const DecodedExpression& d) {
  bool truth;
  if (!quick::Compare(in, d, truth)) return UndecodedNumber(in);
  in.exec.textPointer = d.end;
  return truth ? machine::One() : DecimalNumber{};
}

DecimalNumber ChainNumber(Interpreter& in, const DecodedExpression& d) {
  if (!HasRoom(in, in.expr.stackPointer, d.slots)) return UndecodedNumber(in);
  if (std::uint64_t word; ChainInWorkingForm(in, d, word)) return DecimalNumber::FromWord(word);
  return quick::StoredFormNumber(in, d);
}

// ORDER SHAPES: entry i makes the value of an expression of shape i.
using QuickForm = DecimalNumber (*)(Interpreter& in, const DecodedExpression& d);
constexpr std::array<QuickForm, kShapeCount> kQuickForms = {{
    GeneralNumber,      // kGeneral
    OperandNumber,      // kOperand
    FunctionNumber,     // kFunction
    SumNumber<false>,   // kSum
    SumNumber<true>,    // kDifference
    ComparisonNumber,   // kComparison
    CombinationNumber,  // kCombination
    ChainNumber,        // kChain
}};

}  // namespace

DecimalNumber quick::Number(Interpreter& in, const DecodedExpression& d) {
  return kQuickForms[d.shape](in, d);
}

DecimalNumber quick::Combined(Interpreter& in, const DecodedExpression& d) {
  return CombinationNumber(in, d);
}

DecimalNumber DecodedNumber(Interpreter& in) {
  const Position start = in.exec.textPointer;
  const DecodedExpression& d = in.caches.ExpressionSlot(start);
  if (d.generation != in.caches.generation || d.start != start) return UndecodedNumber(in);
  // At the top level of an evaluation the decoding has settled error 13
  // (see ShapeOf); below it, the levels in progress decide.
  if ((in.expr.nestingDepth | in.expr.totalNestingDepth) != 0 && MayNestTooDeep(in, d)) {
    return UndecodedNumber(in);
  }
  return kQuickForms[d.shape](in, d);
}

bool EvaluateDecoded(Interpreter& in) {
  const Position start = in.exec.textPointer;
  DecodedExpression& d = in.caches.ExpressionSlot(start);
  const bool current = d.generation == in.caches.generation && d.start == start;
  if (!current || (d.stepCount == 0 && d.retries != 0)) {
    if (!in.InStoredProgram(start)) return false;
    const std::uint8_t retries = current ? static_cast<std::uint8_t>(d.retries - 1) : kRetries;
    d.generation = in.caches.generation;
    d.start = start;
    switch (Decoder(in, d, start).Run()) {
      case Outcome::kDecoded:
        break;
      case Outcome::kNeedsReader:
      case Outcome::kNoLiteral:
        d.stepCount = 0;
        d.retries = 0;
        return false;
      case Outcome::kNameUnresolved:
        d.stepCount = 0;
        d.retries = retries;
        return false;
    }
  }
  if (d.stepCount == 0 || MayNestTooDeep(in, d)) return false;
  if (d.workingCount != 0) {
    if (RunInWorkingForm(in, d)) return true;
  } else if (d.stepCount <= 3 && d.stepCount >= 2 && RunShort(in, d)) {
    return true;
  }
  Run(in, d);
  return true;
}

}  // namespace tarn::expr
