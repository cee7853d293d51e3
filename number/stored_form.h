// The stored form as a number form of the elementary functions' steps
// (elementary_steps.h): each step through the DecimalNumber operations of
// decimal.h and the digit manipulations of series.h (internal to number/).
#pragma once

#include <cstdint>
#include <type_traits>

#include "number/bcd.h"
#include "number/decimal.h"
#include "number/decimal_detail.h"
#include "number/series.h"

namespace tarn::number {

namespace steps {

using machine::kDigits;
using machine::kExponentOffset;
using machine::kSignOffset;

// The wrappers return results by value where the functions of decimal.h write through a third
// argument. The working form has operations of the same names, so one generic chain of steps
// compiles for either form by overload.
inline DecimalNumber Add(const DecimalNumber& a, const DecimalNumber& b) {
  DecimalNumber r;
  DecimalAdd(a, b, r);
  return r;
}
inline DecimalNumber Subtract(const DecimalNumber& a, const DecimalNumber& b) {
  DecimalNumber r;
  DecimalSubtract(a, b, r);
  return r;
}
inline DecimalNumber Multiply(const DecimalNumber& a, const DecimalNumber& b) {
  DecimalNumber r;
  DecimalMultiply(a, b, r);
  return r;
}
inline DecimalNumber MultiplyShortProduct(const DecimalNumber& a, const DecimalNumber& b) {
  DecimalNumber r;
  DecimalMultiplyShortProduct(a, b, r);
  return r;
}
inline DecimalNumber Divide(const DecimalNumber& a, const DecimalNumber& b) {
  DecimalNumber r;
  DecimalDivide(a, b, r);
  return r;
}
// Less is what remains when the comparison reports neither greater nor equal.
inline bool Less(const DecimalNumber& a, const DecimalNumber& b) {
  const Comparison c = DecimalCompare(a, b);
  return !c.greater && !c.equal;
}
// The parameter is a copy, changed in place and returned, so the caller's operand stays as it was;
// Negated and Truncated work alike.
inline DecimalNumber Abs(DecimalNumber x) {
  DecimalAbs(x);
  return x;
}
inline DecimalNumber Negated(DecimalNumber x) {
  DecimalNegate(x);
  return x;
}
inline DecimalNumber Truncated(DecimalNumber x) {
  DecimalTruncate(x);
  return x;
}
using number::ClearFirstDigit;
using number::FirstDigit;
using number::FractionDigits;
inline int SecondDigit(const DecimalNumber& x) {
  return x.bytes[0] & 0xF;
}
// Compares the first two digits as one BCD byte, whatever the exponent: digits 31 give false, 32
// true.
inline bool LeadsWith32OrMore(const DecimalNumber& x) {
  return x.bytes[0] >= 0x32;
}
inline bool IsZero(const DecimalNumber& x) {
  return x.IsZero();
}
inline int ExponentOf(const DecimalNumber& x) {
  return x.Exponent();
}
// Only the exponent byte changes, and e is cut to 8 bits: 256 would be stored as 0, so e must stay
// within 1 to 255.
inline void SetExponent(DecimalNumber& x, int e) {
  x.bytes[kExponentOffset] = static_cast<std::uint8_t>(e);
}
inline std::uint8_t SignOf(const DecimalNumber& x) {
  return x.Sign();
}
inline void SetSign(DecimalNumber& x, std::uint8_t sign) {
  x.bytes[kSignOffset] = sign;
}
// The tag argument picks the form wanted, since the constant is a DecimalNumber in both overloads;
// here it is already in that form.
constexpr DecimalNumber Lift(const DecimalNumber& c, std::type_identity<DecimalNumber>) {
  return c;
}
inline DecimalNumber FromWord(std::uint16_t w, std::type_identity<DecimalNumber>) {
  return WordToDecimal(w);
}
// The digit goes into the top nibble under exponent 128, so 3 gives 0.3. d must be 1 to 9, as 0
// would leave an unnormalised mantissa.
inline DecimalNumber TenthsDigit(int d, std::type_identity<DecimalNumber>) {
  return bcd::Make(static_cast<std::uint64_t>(d) << (bcd::kMantissaBits - 4), 0, 128);
}

}  // namespace steps

}  // namespace tarn::number
