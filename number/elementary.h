// The elementary functions SQR, SIN, COS, TAN, ATN, LOG, LOG10, EXP, RND and
// the power operator.
//
// Each is built from the decimal operations (each rounding to n digits) and
// exact digit manipulations, in a fixed order, so its result is the same
// bit for bit wherever it runs.  Each replaces its argument in place, and
// only once the result is complete: an error leaves the argument unchanged.
#pragma once

#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;

void Sqr(DecimalNumber& x);  // error 5 for x < 0
void Sin(DecimalNumber& x);
void Cos(DecimalNumber& x);
void Tan(DecimalNumber& x);  // error 41 where the cosine is exactly 0
void Atn(DecimalNumber& x);
void Log(DecimalNumber& x);    // natural logarithm; error 5 for x <= 0
void Log10(DecimalNumber& x);  // error 5 for x <= 0
void Exp(DecimalNumber& x);    // error 5 when |x| * log10(e) >= 100

// base ^ exponent into base: 0 ^ y is 0 (error 5 for y < 0), x ^ 0 is 1,
// otherwise EXP(y * LOG|x|) with the sign of x.
void Power(DecimalNumber& base, const DecimalNumber& exponent);

// RND: a decimal linear congruential generator over n-digit integers.  x = 0
// draws from seed, x < 0 restarts from the reset seed, x > 0 uses the digits
// of x.  The result replaces x and becomes the new seed.  The seed is the
// caller's state; it starts as InitialRandomSeed().
void Rnd(DecimalNumber& x, DecimalNumber& seed);
DecimalNumber InitialRandomSeed();

}  // namespace tarn::number
