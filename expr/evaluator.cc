// The operator-precedence reader of numeric expressions.
//
// ReadExpression(pending) reads one operand and then, while the next token
// is an operator that binds tighter than `pending`, applies it to a right-
// hand side read by a recursive call with that operator pending.  Equal
// precedences therefore group from the left ("10-4-3" is 3).  Operands and
// intermediate values live on the ControlStack; every level leaves exactly
// one value there.
//
// Where an operand is expected, "+" is skipped, and "-" (as the unary-minus
// token) and NOT read their operand with themselves pending, so that only a
// following "^" belongs to it: "-X^2" is -(X^2), "NOT 2*3" is (NOT 2)*3.  A
// "-" or "+" directly before a number is part of the literal, so "-2^2" is
// (-2)^2.  A one-operand operator ("(", NOT, unary minus) after an operand
// is refused with error 42: applied as a postfix operation it would leave an
// extra value on the stack.
//
// A function name right after an operand is error 42 as well.  Its token
// would be refused here; typed with nothing between, as in ABS(1)SIN(1),
// the tokenizer keeps it as letters (the character before it does not set
// a keyword off), and the expression reader refuses letters with a "(" after
// them too, so that the statement fails before it prints or assigns
// anything.
#include "expr/evaluator.h"

#include <cstring>

#include "expr/decoded.h"
#include "expr/operands.h"
#include "expr/records.h"
#include "expr/stack_slots.h"
#include "expr/tables.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"

namespace tarn::expr {

using platform::Position;

namespace {

using machine::RaiseError;
namespace err = machine::err;
namespace tok = machine::tok;

// One level of the reader; the count is kept right when an error unwinds.
class NestingLevel {
 public:
  explicit NestingLevel(Interpreter& in)
      : depth_(in.expr.nestingDepth), total_(in.expr.totalNestingDepth) {
    if (depth_ >= kMaxNestingDepth || total_ >= kMaxTotalNestingDepth) {
      RaiseError(err::kTooComplex);
    }
    ++depth_;
    ++total_;
  }
  ~NestingLevel() {
    --depth_;
    --total_;
  }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int& depth_;
  int& total_;
};

inline void ApplyOneOperand(Interpreter& in, OperatorHandler handler) {
  std::uint8_t* top = in.image.At(machine::StackTop(in));
  DecimalNumber x = DecimalNumber::Load(top);
  handler(x, x);
  x.Store(top);
}

// A numeric literal at the TextPointer; false (nothing moved) when none.
// A literal of the stored program is read once: its value and end are
// remembered under its position (see run_caches.h).
bool ReadLiteral(Interpreter& in) {
  const Position start = in.exec.textPointer;
  machine::CachedLiteral& e = in.caches.LiteralSlot(start);
  if (e.generation == in.caches.generation && e.start == start) {
    e.value.Store(in.image.At(PushSlot(in)));
    in.exec.textPointer = e.end;
    return true;
  }
  const number::ParseResult r =
      number::ParseNumber(in.image.At(start), platform::DataImage::BytesFrom(start));
  if (!r.ok) return false;
  r.value.Store(in.image.At(PushSlot(in)));
  // The reader steps past the character that ended the number; step back.
  const auto end = static_cast<Position>(start + r.consumed - 1);
  in.exec.textPointer = end;
  if (in.InStoredProgram(start)) e = {in.caches.generation, start, end, r.value};
  return true;
}

void ReadExpression(Interpreter& in, std::uint8_t pending);

// Reads an operand and pushes its value; false when none starts here.
bool ReadOperand(Interpreter& in) {
  const std::uint8_t b = in.image.Byte(in.exec.textPointer);
  if (IsLetter(b)) {
    const Position value = ReferenceNumber(in);
    std::memcpy(in.image.At(PushSlot(in)), in.image.At(value), kSlot);
    return true;
  }
  switch (b) {
    case tok::kFn:
      CallFunctionOperand(in, kind::kNumericFunction);
      return true;
    case tok::kLen:
      LenOperand(in);
      return true;
    case tok::kCall:
      CallOperand(in);
      return true;
    case tok::kAsc:
      AscOperand(in);
      return true;
    case tok::kVal:
      ValOperand(in);
      return true;
    case tok::kOpenParen:
      ++in.exec.textPointer;
      ReadExpression(in, kSentinelPrecedence);
      machine::ExpectCloseParen(in);
      return true;
    case tok::kPlus:
    case tok::kMinus:
    case '+':
    case '-':
    case '.':
    case ' ':
      return ReadLiteral(in);
    default:
      return b >= '0' && b <= '9' && ReadLiteral(in);
  }
}

void ReadExpression(Interpreter& in, std::uint8_t pending) {
  NestingLevel level(in);
  bool operand = ReadOperand(in);
  for (;;) {
    const std::uint8_t b = in.image.Byte(in.exec.textPointer);
    if (b < kFirstOperator || b == 0xFF) {
      if (!operand || NameWithParenthesis(in)) RaiseError(err::kSyntax);
      return;
    }
    if (b >= tok::kFirstFunction) {
      const FunctionEntry& f = FunctionFor(b);
      if (operand || f.handler == nullptr) RaiseError(err::kSyntax);
      ++in.exec.textPointer;
      machine::ExpectOpenParen(in);
      ReadExpression(in, kSentinelPrecedence);
      machine::ExpectCloseParen(in);
      ApplyFunction(in, f.handler);
      operand = true;
      continue;
    }
    if (!operand) {
      if (b == tok::kPlus) {
        ++in.exec.textPointer;
        operand = ReadOperand(in);
        continue;
      }
      if (b != tok::kMinus && b != tok::kUnaryMinus && b != tok::kNot) RaiseError(err::kSyntax);
      const OperatorEntry& unary = OperatorFor(b == tok::kNot ? tok::kNot : tok::kUnaryMinus);
      ++in.exec.textPointer;
      ReadExpression(in, unary.precedence);
      ApplyOneOperand(in, unary.handler);
      operand = true;
      continue;
    }
    const OperatorEntry& op = OperatorFor(b);
    if (op.precedence <= pending) return;
    if (TakesOneOperand(op.precedence)) RaiseError(err::kSyntax);
    ++in.exec.textPointer;
    ReadExpression(in, op.precedence);
    ApplyTwoOperands(in, op.handler);
  }
}

}  // namespace

void EvaluateExpression(Interpreter& in) {
  if (EvaluateDecoded(in)) return;
  ReadExpression(in, kSentinelPrecedence);
}

machine::DecimalNumber EvaluateNumber(Interpreter& in) {
  return DecodedNumber(in);
}

machine::DecimalNumber ReadNumber(Interpreter& in) {
  ReadExpression(in, kSentinelPrecedence);
  return machine::PopNumber(in);
}

std::uint16_t EvaluateWord(Interpreter& in) {
  return WordOf(EvaluateNumber(in));
}

number::SignedWord EvaluateSignedWord(Interpreter& in) {
  return number::DecimalToSignedWord(EvaluateNumber(in));
}

}  // namespace tarn::expr
