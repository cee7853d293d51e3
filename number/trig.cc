// SIN, COS, TAN and ATN.
//
// SIN and COS share one core: with t the fraction of turns of the argument,
// cos(2 pi t) = sin(2 pi u) for u = 1/4 - t (t < 1/2) or u = t - 3/4, and
// sin(2 pi u) on [-1/4, 1/4] is u times a polynomial in u^2.  SIN enters it
// as COS of (pi/2 - x).
#include <algorithm>

#include "number/elementary.h"
#include "number/elementary_constants.h"
#include "number/series.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kSignOffset;
namespace {

using namespace constants;

bool Less(const DecimalNumber& a, const DecimalNumber& b) {
  const Comparison c = DecimalCompare(a, b);
  return !c.greater && !c.equal;
}

// x less the whole turns that fit in it, when |x| >= 2 pi; x keeps its sign.
DecimalNumber ReduceTurns(const DecimalNumber& x) {
  DecimalNumber magnitude = x;
  DecimalAbs(magnitude);
  if (Less(magnitude, kTwoPi)) return x;
  DecimalNumber q, turns, r;
  DecimalDivide(x, kTwoPi, q);
  DecimalTruncate(q);
  DecimalMultiply(q, kTwoPi, turns);
  DecimalSubtract(x, turns, r);
  return r;
}

DecimalNumber CosineCore(const DecimalNumber& v) {
  DecimalNumber t;
  DecimalDivide(v, kTwoPi, t);
  DecimalAbs(t);
  t = FractionDigits(t);
  DecimalNumber u;
  if (Less(t, kHalf)) {
    DecimalSubtract(kQuarter, t, u);
  } else {
    DecimalSubtract(t, kThreeQuarters, u);
  }
  DecimalNumber s;
  DecimalMultiply(u, u, s);
  const DecimalNumber p = EvaluatePolynomial(kSineSeries, s);
  DecimalNumber result;
  DecimalMultiply(p, u, result);
  return result;
}

}  // namespace

void Sin(DecimalNumber& x) {
  DecimalNumber v;
  DecimalSubtract(kHalfPi, ReduceTurns(x), v);
  x = CosineCore(v);
}

void Cos(DecimalNumber& x) {
  x = CosineCore(ReduceTurns(x));
}

void Tan(DecimalNumber& x) {
  DecimalNumber cosine = x, sine = x, result;
  Cos(cosine);
  Sin(sine);
  DecimalDivide(sine, cosine, result);
  x = result;
}

void Atn(DecimalNumber& x) {
  const std::uint8_t sign = x.Sign();
  DecimalNumber a = x;
  DecimalAbs(a);
  // The sector: how many thresholds |x| reaches.
  std::size_t k = 0;
  while (k < kAtnThresholds.size() && !Less(a, kAtnThresholds[k])) ++k;
  // w = (|x| - tk) / (1 + |x| tk), the tangent of |x|'s angle less the sector's.
  DecimalNumber p, w, s;
  DecimalMultiply(a, kAtnTangents[k], p);
  DecimalAdd(p, kOne, p);
  DecimalSubtract(a, kAtnTangents[k], w);
  DecimalDivide(w, p, w);
  DecimalMultiply(w, w, s);
  p = EvaluatePolynomial(kArctangentSeries, s);
  DecimalMultiply(p, w, p);
  DecimalNumber result;
  DecimalAdd(p, kAtnAngles[k], result);
  if (!result.IsZero()) result.bytes[kSignOffset] = sign;
  x = result;
}

}  // namespace tarn::number
