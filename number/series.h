// Building blocks of the elementary functions (internal to number/).
#pragma once

#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;

// w minus its integer part, exactly: the integer digits are shifted out of
// the mantissa and the rest is normalised (zero when nothing remains).
DecimalNumber FractionDigits(const DecimalNumber& w);

// w with its first mantissa digit cleared, normalised (exactly w - 0.d1 for
// w in [0.1, 1)).
DecimalNumber ClearFirstDigit(const DecimalNumber& w);

// The first mantissa digit.
inline int FirstDigit(const DecimalNumber& x) {
  return x.bytes[0] >> 4;
}

}  // namespace tarn::number
