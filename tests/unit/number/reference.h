// A slow, digit-by-digit model of the decimal operations, written to follow
// the working register step by step (carry byte + working mantissa shifted a
// digit at a time, the table of multiples, division by repeated subtraction).
// The tests hold the fast operations to it, result and error alike.
#pragma once

#include "number/decimal.h"

namespace tarn::number::reference {

using machine::DecimalNumber;

void Add(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);
void Subtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);
void Multiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest,
              bool short_product = false);
void Divide(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);
Comparison Compare(const DecimalNumber& a, const DecimalNumber& b);
void Truncate(DecimalNumber& x);
SignedWord ToSignedWord(const DecimalNumber& x);

}  // namespace tarn::number::reference
