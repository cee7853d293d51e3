// LOG, LOG10, EXP and the power operator.
//
// LOG scales the mantissa m into w = k m in [0.5, 1), splits w = a + r with
// a = 0.d its first digit, and takes ln(w / a) = 2 atanh(r / (2a + r)) from a
// series; the table supplies ln(d / 10) and ln k, and the exponent adds
// (e - 128) ln 10.  EXP works in powers of ten: y = x log10(e) = N + d/10 + z
// with z < 0.1; 10^z comes from a series, 10^(d/10) from a table, and N goes
// into the exponent byte.
#include <algorithm>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal_detail.h"
#include "number/elementary.h"
#include "number/elementary_constants.h"
#include "number/series.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kExponentOffset;
using machine::kSignOffset;
using machine::One;
namespace {

using namespace constants;

DecimalNumber NaturalLog(const DecimalNumber& x) {
  if (x.IsZero() || x.Sign() != 0) machine::RaiseError(machine::err::kArgumentRange);
  const int e = x.Exponent();
  DecimalNumber m = x;
  m.bytes[kExponentOffset] = 128;  // m in [0.1, 1)

  const int row = std::clamp(FirstDigit(m), 1, 5) - 1;
  DecimalNumber w;
  DecimalMultiply(m, kLogScale[row], w);  // w in [0.5, 1)
  const int d = std::clamp(FirstDigit(w), 5, 9);
  const DecimalNumber a =
      bcd::Make(std::uint64_t{static_cast<std::uint64_t>(d)} << (bcd::kMantissaBits - 4), 0, 128);
  const DecimalNumber r = ClearFirstDigit(w);

  DecimalNumber p, t, s;
  DecimalAdd(a, a, p);
  DecimalAdd(p, r, p);
  DecimalDivide(r, p, t);
  DecimalMultiply(t, t, s);
  p = EvaluatePolynomial(kLogarithmSeries, s);
  DecimalMultiply(p, t, p);
  DecimalAdd(p, kLogOfTenths[static_cast<std::size_t>(d - 5)], p);
  DecimalSubtract(p, kLogOfScale[row], p);

  // The decimal exponent, exactly, times ln 10.
  DecimalNumber g = WordToDecimal(static_cast<std::uint16_t>(e >= 128 ? e - 128 : 128 - e));
  if (e < 128) DecimalNegate(g);
  DecimalNumber result;
  DecimalMultiply(g, kLn10, g);
  DecimalAdd(g, p, result);
  return result;
}

DecimalNumber Exponential(const DecimalNumber& x) {
  DecimalNumber y;
  DecimalMultiply(x, kLog10E, y);
  const bool negative = y.Sign() != 0;
  DecimalAbs(y);
  if (y.Exponent() >= 131) machine::RaiseError(machine::err::kArgumentRange);  // |y| >= 100

  // y = N + d/10 + z.
  int whole = 0;
  DecimalNumber w = y;
  if (y.Exponent() >= 129) {
    whole = FirstDigit(y);
    if (y.Exponent() == 130) whole = whole * 10 + (y.bytes[0] & 0xF);
    w = FractionDigits(y);
  }
  int tenths = 0;
  if (w.Exponent() == 128) {  // w >= 0.1
    tenths = FirstDigit(w);
    w = ClearFirstDigit(w);
  }
  const DecimalNumber p = EvaluatePolynomial(kPowerOfTenSeries, w);
  DecimalNumber r;
  DecimalMultiplyShortProduct(p, kTenthPowersOfTen[static_cast<std::size_t>(std::min(tenths, 9))],
                              r);
  r.bytes[kExponentOffset] = static_cast<std::uint8_t>(129 + whole);
  if (negative) DecimalDivide(kOne, r, r);
  return r;
}

}  // namespace

void Log(DecimalNumber& x) {
  x = NaturalLog(x);
}

void Log10(DecimalNumber& x) {
  DecimalNumber result;
  DecimalDivide(NaturalLog(x), kLn10, result);
  x = result;
}

void Exp(DecimalNumber& x) {
  x = Exponential(x);
}

void Power(DecimalNumber& base, const DecimalNumber& exponent) {
  if (base.IsZero()) {
    if (exponent.Sign() != 0 && !exponent.IsZero())
      machine::RaiseError(machine::err::kArgumentRange);
    return;
  }
  if (exponent.IsZero()) {
    base = One();
    return;
  }
  const std::uint8_t sign = base.Sign();
  DecimalNumber a = base;
  DecimalAbs(a);
  a = NaturalLog(a);
  DecimalMultiply(a, exponent, a);
  a = Exponential(a);
  if (!a.IsZero()) a.bytes[kSignOffset] = sign;
  base = a;
}

}  // namespace tarn::number
