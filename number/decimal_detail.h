// Operations of the number subsystem that only its own functions use.
#pragma once

#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;

// a * b like DecimalMultiply, except when the top digit of the exact product is
// 0: the first dropped digit then becomes the last digit only if the product
// is rounded up (it is 0 otherwise).  EXP completes its result with it.
void DecimalMultiplyShortProduct(const DecimalNumber& a, const DecimalNumber& b,
                                 DecimalNumber& dest);

}  // namespace tarn::number
