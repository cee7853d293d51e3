// The working-form run of a decoded expression.
//
// The reader's steps push operands onto the ControlStack and combine the
// top two.  Here the top of that stack is an accumulator and the values
// under it wait on a small stack of their own; an operand pushed only to be
// combined at once goes straight into the operation.  Only the bytes that
// stay in the slots after the reader's last write to each are stored (the
// `keep` marks), as each such value is made.
//
// A run that meets an operand that is not plain, or an operation that might
// raise an error, returns false.  The slots it stored by then hold what the
// reader leaves there in any case: each is written last by a step before
// that point, and the stored-form run that follows takes the same steps
// with the same values and no error until that point.
#include "expr/decoded_working.h"

#include "expr/stack_slots.h"
#include "expr/tables.h"
#include "machine/text.h"
#include "number/working_form.h"

namespace tarn::expr {

using machine::DecodedExpression;
using machine::DecodedStep;
using machine::WorkingStep;
using platform::Position;
namespace tok = machine::tok;
namespace wf = number::working;
using wf::Work;

namespace {

// WorkingStep::action.
enum Action : std::uint8_t {
  kLoad,         // the operand into the accumulator (the first one)
  kSpillLoad,    // the accumulator onto the waiting stack, the operand into it
  kWithOperand,  // accumulator = accumulator (op) operand
  kWithWaiting,  // accumulator = waiting value (op) accumulator
  kFunction,     // accumulator = f(accumulator)
};

// A function or a one-operand operator on its argument in the working
// form; false where it might raise an error.  ABS, INT, SGN, unary minus and
// NOT are exact digit operations; the others are the stored-form functions
// the reader calls.
bool ApplyFunction(machine::Interpreter& in, const WorkingStep& s, Work& x) {
  switch (s.token) {
    case kAbsToken:
      x = wf::Abs(x);
      return true;
    case kIntToken:
      x = wf::Truncated(x);
      return true;
    case kSgnToken:
      x = wf::Sign(x);
      return true;
    case tok::kUnaryMinus:
      if (!x.IsZero()) x.sign ^= 1;  // zero stays zero, as in the stored form
      return true;
    case tok::kNot:
      x = wf::Truth(x.IsZero());
      return true;
    default:
      break;
  }
  DecimalNumber v = wf::ToDecimal(x);
  switch (s.token) {
    case kSqrToken:
      if (wf::IsNegative(v)) return false;
      break;
    case kLogToken:
    case kLog10Token:
      if (v.IsZero() || wf::IsNegative(v)) return false;
      break;
    case kExpToken:
      if (!wf::ExpCannotRaise(v)) return false;
      break;
    case kTanToken: {
      // TAN is SIN / COS: error 41 where the cosine is 0.
      if (!wf::TrigCannotRaise(v)) return false;
      DecimalNumber cosine = v;
      FunctionFor(kCosToken).handler(in, cosine);
      FunctionFor(kSinToken).handler(in, v);
      if (!wf::IsPlain(cosine) || !wf::IsPlain(v)) return false;
      const Work c = wf::FromDecimal(cosine);
      const Work n = wf::FromDecimal(v);
      if (!wf::DivideCannotRaise(n, c)) return false;
      x = wf::Divide(n, c);
      return true;
    }
    default:  // SIN, COS, ATN
      if (!wf::TrigCannotRaise(v)) return false;
      break;
  }
  s.apply(in, v);
  if (!wf::IsPlain(v)) return false;
  x = wf::FromDecimal(v);
  return true;
}

// ^ through the reader's handler on the stored forms; not made where it
// might raise an error.  (Out of line and on values, so that the operands of
// the other operators stay in registers.)
struct PowerResult {
  Work value;
  bool made;
};
[[gnu::noinline]] PowerResult Power(const WorkingStep& s, Work a, Work b) {
  DecimalNumber base = wf::ToDecimal(a);
  const DecimalNumber exponent = wf::ToDecimal(b);
  if (!wf::PowerCannotRaise(base, exponent)) return {};
  s.combine(base, exponent);
  if (!wf::IsPlain(base)) return {};
  return {wf::FromDecimal(base), true};
}

// a (op) b into a; false where the operation might raise an error.
[[gnu::always_inline]] inline bool Combine(const WorkingStep& s, Work& a, const Work& b) {
  switch (s.token) {
    case tok::kPlus:
      if (!wf::AddCannotRaise(a, b)) return false;
      a = wf::Add(a, b);
      return true;
    case tok::kMinus:
      if (!wf::AddCannotRaise(a, b)) return false;
      a = wf::Subtract(a, b);
      return true;
    case tok::kMultiply:
      if (!wf::MultiplyCannotRaise(a, b)) return false;
      a = wf::Multiply(a, b);
      return true;
    case tok::kDivide:
      if (!wf::DivideCannotRaise(a, b)) return false;
      a = wf::Divide(a, b);
      return true;
    case tok::kPower: {
      const PowerResult r = Power(s, a, b);
      if (r.made) a = r.value;
      return r.made;
    }
    case tok::kAnd:
      a = wf::Truth(!a.IsZero() && !b.IsZero());
      return true;
    case tok::kOr:
      a = wf::Truth(!a.IsZero() || !b.IsZero());
      return true;
    case tok::kLess:
      a = wf::Truth(wf::Less(a, b));
      return true;
    case tok::kGreater:
      a = wf::Truth(wf::Less(b, a));
      return true;
    case tok::kLessEqual:
      a = wf::Truth(!wf::Less(b, a));
      return true;
    case tok::kGreaterEqual:
      a = wf::Truth(!wf::Less(a, b));
      return true;
    case tok::kEqual:
      a = wf::Truth(wf::Equal(a, b));
      return true;
    case tok::kNotEqual:
      a = wf::Truth(!wf::Equal(a, b));
      return true;
    default:
      return false;
  }
}

// The first byte of slot k (0 the first) below the stack pointer sp.
inline std::uint8_t* SlotAt(machine::Interpreter& in, Position sp, int k) {
  return in.image.At(static_cast<Position>(sp - (k + 1) * kSlot + 1));
}

}  // namespace

// The working form pays for its conversions (each operand in, the kept
// results out) only from two arithmetic operators on: below that the
// stored-form steps are as quick.
constexpr int kLeastArithmetic = 2;

void CompileWorkingSteps(DecodedExpression& d) {
  d.workingCount = 0;
  int arithmetic = 0;
  for (int k = 0; k < d.stepCount; ++k) {
    const std::uint8_t t = d.steps[static_cast<std::size_t>(k)].token;
    if (t == tok::kPlus || t == tok::kMinus || t == tok::kMultiply || t == tok::kDivide) {
      ++arithmetic;
    }
  }
  if (arithmetic < kLeastArithmetic) return;
  int out = 0;
  int live = 0;  // values on the reader's stack
  for (int k = 0; k < d.stepCount; ++k) {
    const DecodedStep& s = d.steps[static_cast<std::size_t>(k)];
    WorkingStep w;
    if (s.token == 0) {
      w.variable = s.variable;
      w.keepOperand = s.keep;
      if (s.variable == 0) {
        if (!wf::IsPlain(s.literal)) return;
        const wf::Parts parts = wf::PartsOf(wf::FromDecimal(s.literal));
        w.literal = s.literal;
        w.literalMantissa = parts.mantissa;
        w.literalExponent = parts.exponent;
        w.literalSign = parts.sign;
      }
      const DecodedStep* next =
          k + 1 < d.stepCount ? &d.steps[static_cast<std::size_t>(k + 1)] : nullptr;
      if (live > 0 && next != nullptr && next->combine != nullptr) {
        w.action = kWithOperand;
        w.token = next->token;
        w.combine = next->combine;
        w.keepResult = next->keep;
        ++k;
      } else {
        w.action = live == 0 ? kLoad : kSpillLoad;
        ++live;
      }
    } else if (s.combine != nullptr) {
      w.action = kWithWaiting;
      w.token = s.token;
      w.combine = s.combine;
      w.keepResult = s.keep;
      --live;
    } else {
      w.action = kFunction;
      w.token = s.token;
      w.apply = s.apply;
      w.keepResult = s.keep;
    }
    d.working[static_cast<std::size_t>(out++)] = w;
  }
  d.workingCount = static_cast<std::uint8_t>(out);
  d.workingChain = true;
  for (int k = 0; k < out; ++k) {
    const std::uint8_t action = d.working[static_cast<std::size_t>(k)].action;
    if (action != (k == 0 ? kLoad : kWithOperand)) d.workingChain = false;
  }
  // A chain's last step writes the first slot (RunChain stores it there).
  if (d.working[static_cast<std::size_t>(out - 1)].keepResult != 0) d.workingChain = false;
}

namespace {

// The operand of step s in the working form, its bytes stored where a slot
// keeps them; false for a variable that is not a plain number.
[[gnu::always_inline]] inline bool FetchOperand(machine::Interpreter& in, Position sp,
                                                const WorkingStep& s, Work& operand) {
  if (s.variable != 0) {
    const DecimalNumber x = DecimalNumber::Load(in.image.At(s.variable));
    if (!wf::IsPlain(x)) return false;
    operand = wf::FromDecimal(x);
    if (s.keepOperand != DecodedStep::kKeepNone) x.Store(SlotAt(in, sp, s.keepOperand));
  } else {
    operand = wf::FromParts(s.literalMantissa, s.literalExponent, s.literalSign);
    if (s.keepOperand != DecodedStep::kKeepNone) s.literal.Store(SlotAt(in, sp, s.keepOperand));
  }
  return true;
}

// x, which the compiler must hold in a register from here on.  (At the end
// of a chain the accumulator's exponent waits on the frame as a 32-bit int,
// and for the stored form, which needs only its low byte, the compiler
// reads it back with a 64-bit load: a load that cannot take its bytes from
// the store still under way, and waits about as long as an operation.)
inline int InRegister(int x) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  asm("" : "+r"(x));
#endif
  return x;
}

// A chain (an operand, then operators each with an operand), the commonest
// form, without the waiting stack; true, with the word (DecimalNumber::Word)
// of its value, stored in the first slot as the last step's result.  (The
// word goes out through a reference: as a std::optional the compiler built
// the result on the frame with a byte store under a wider load, which
// stalls the load.)
[[gnu::always_inline]] inline bool RunChain(machine::Interpreter& in, Position sp,
                                            const DecodedExpression& d, std::uint64_t& word) {
  Work acc;
  if (!FetchOperand(in, sp, d.working[0], acc)) return false;
  const int last = d.workingCount - 1;
  for (int k = 1; k <= last; ++k) {
    const WorkingStep& s = d.working[static_cast<std::size_t>(k)];
    Work operand;
    if (!FetchOperand(in, sp, s, operand) || !Combine(s, acc, operand)) return false;
    if (k != last && s.keepResult != DecodedStep::kKeepNone) {
      wf::ToDecimal(acc).Store(SlotAt(in, sp, s.keepResult));
    }
  }
  Work result = acc;
  result.e = InRegister(acc.e);
  const DecimalNumber value = wf::ToDecimal(result);
  value.Store(SlotAt(in, sp, 0));
  word = value.Word();
  return true;
}

bool RunSteps(machine::Interpreter& in, Position sp, const DecodedExpression& d) {
  Work acc;
  // Left uninitialised: each is written before it is read.
  union Waiting {
    Waiting() {}
    Work values[DecodedExpression::kMaxSteps / 2 + 1];
  } waiting;
  int waitingCount = 0;
  for (int k = 0; k < d.workingCount; ++k) {
    const WorkingStep& s = d.working[static_cast<std::size_t>(k)];
    Work operand;
    if (s.action <= kWithOperand && !FetchOperand(in, sp, s, operand)) return false;
    switch (s.action) {
      case kLoad:
        acc = operand;
        continue;
      case kSpillLoad:
        waiting.values[waitingCount++] = acc;
        acc = operand;
        continue;
      case kWithOperand:
        if (!Combine(s, acc, operand)) return false;
        break;
      case kWithWaiting: {
        Work left = waiting.values[--waitingCount];
        if (!Combine(s, left, acc)) return false;
        acc = left;
        break;
      }
      default:
        if (!ApplyFunction(in, s, acc)) return false;
        break;
    }
    if (s.keepResult != DecodedStep::kKeepNone) {
      wf::ToDecimal(acc).Store(SlotAt(in, sp, s.keepResult));
    }
  }
  return true;
}

}  // namespace

bool RunInWorkingForm(machine::Interpreter& in, const DecodedExpression& d) {
  if (d.workingCount == 0) return false;
  const Position sp = in.expr.stackPointer;
  // Error 9 at the deepest push is left to the stored-form run.
  if (sp < in.expr.variableEnd + d.slots * kSlot) return false;
  std::uint64_t word;
  if (!(d.workingChain ? RunChain(in, sp, d, word) : RunSteps(in, sp, d))) return false;
  in.expr.stackPointer = static_cast<Position>(sp - kSlot);
  in.exec.textPointer = d.end;
  return true;
}

bool ChainInWorkingForm(machine::Interpreter& in, const DecodedExpression& d, std::uint64_t& word) {
  if (!RunChain(in, in.expr.stackPointer, d, word)) return false;
  in.exec.textPointer = d.end;
  return true;
}

}  // namespace tarn::expr
