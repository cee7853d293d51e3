// The working form of numbers for the expression evaluator.
//
// Between the operations of one expression a value is kept as a binary
// mantissa, an exponent byte and a sign (work.h); each operation rounds as
// the stored-form operation of the same name does for plain operands.  The
// evaluator must not raise an error from inside such a run (it leaves a
// failing expression to its stored-form steps, which raise it where the text
// reader does), so each operation here comes with a test that it cannot
// raise: where the test says no, the operation may or may not raise, and the
// caller does not try it.
#pragma once

#include <cstdint>

#include "number/work_arith.h"

namespace tarn::number::working {

using work::Work;

using work::FromDecimal;
using work::IsPlain;
using work::ToDecimal;

using work::Abs;
using work::Add;
using work::Divide;
using work::Less;
using work::Multiply;
using work::Subtract;
using work::Truncated;  // INT

inline constexpr std::uint64_t kLowest = work::kLowest;  // 10^(n-1), the smallest mantissa

// The working form of a plain literal: its parts, as the decoded form keeps
// them, and back.
struct Parts {
  std::uint64_t mantissa;
  std::int16_t exponent;
  std::uint8_t sign;
};
inline Parts PartsOf(const Work& w) {
  return {w.m, static_cast<std::int16_t>(w.e), w.sign};
}
inline Work FromParts(std::uint64_t mantissa, int exponent, std::uint8_t sign) {
  return Work{mantissa, exponent, sign};
}

// A sum or difference passes 255 only from an operand of exponent 255 (a
// carry adds at most one).
inline bool AddCannotRaise(const Work& a, const Work& b) {
  return a.e < 255 && b.e < 255;
}
// A product's exponent is ea + eb - 128 at most (a rounding carry only
// makes up for a leading zero digit).
inline bool MultiplyCannotRaise(const Work& a, const Work& b) {
  return a.e + b.e - 128 < 255;
}
// Error 41 for a zero divisor; error 5 from ea - eb + 129 >= 256.
inline bool DivideCannotRaise(const Work& a, const Work& b) {
  return !b.IsZero() && (a.IsZero() || a.e - b.e + 129 < 256);
}

// The truth values of the relational and logical operators.
inline Work Truth(bool value) {
  return value ? Work{kLowest, 129, 0} : Work{};
}
inline bool Equal(const Work& a, const Work& b) {
  return a.m == b.m && a.e == b.e && a.sign == b.sign;
}
// SGN: 1 or -1, zero unchanged.
inline Work Sign(const Work& x) {
  return x.IsZero() ? x : Work{kLowest, 129, x.sign};
}

// Bounds under which the elementary functions of elementary.h cannot raise,
// on the stored form of a plain argument.
// SQR: x >= 0.  LOG, LOG10: x > 0.
inline bool IsNegative(const DecimalNumber& x) {
  return x.Sign() != 0;
}
// EXP: |x| < 100, so |x| log10(e) < 44 stays below 100.
inline bool ExpCannotRaise(const DecimalNumber& x) {
  return x.Exponent() <= 130;
}
// SIN, COS, ATN (and TAN but for its zero cosine): a product of |x| by a
// constant below 10 cannot overflow.
inline bool TrigCannotRaise(const DecimalNumber& x) {
  return x.Exponent() <= 250;
}
// base ^ exponent is EXP(exponent LOG|base|): it cannot raise when base is
// not zero and |exponent log10|base|| < 99 for certain (the decimal roundings
// on the way are far smaller than the margin to 100, where EXP raises).
// With base in [10^(e-129), 10^(e-128)), |log10 base| < L = max(e - 128,
// 129 - e); |exponent| is below (its first two digits + 1) 10^(e' - 130).
inline bool PowerCannotRaise(const DecimalNumber& base, const DecimalNumber& exponent) {
  if (base.IsZero()) return false;
  if (exponent.IsZero()) return true;
  const int e = base.Exponent();
  const int f = exponent.Exponent();
  if (f > 130) return false;
  const auto l = static_cast<unsigned>(e >= 129 ? e - 128 : 129 - e);
  const std::uint8_t lead = exponent.bytes[0];  // the first two digits in BCD
  const unsigned top = (lead >> 4) * 10u + (lead & 15u) + 1;
  const unsigned scale = f == 130 ? 100 : f == 129 ? 10 : 1;
  return l * top * scale < 9900;
}

}  // namespace tarn::number::working
