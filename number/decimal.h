// The decimal number and its arithmetic.
//
// Every number of the interpreter is a DecimalNumber (machine/decimal_number.h): a normalised
// packed-BCD floating value.  Stored layout (TARN12 offsets; TARN8 in brackets):
//
//   +--------+--------+-----+--------+--------+----------+
//   | byte 0 | byte 1 | ... | byte 5 | byte 6 | byte 7   |   TARN12
//   | d1 d2  | d3 d4  |     | d11 d12| sign   | exponent |
//   +--------+--------+-----+--------+--------+----------+
//   [bytes 0-3 hold d1..d8, byte 4 the sign, byte 5 the exponent]
//
//   value    = (-1)^sign * 0.d1 d2 ... dn * 10^(exponent - 128)
//   sign     = 0x00 positive, 0x01 negative
//   exponent = 1..255; 0 means zero whatever the other bytes hold
//
// A nonzero number has d1 != 0.  Every operation that yields zero stores all
// bytes 0, so there is no negative zero.  The operations expect normalised
// operands and deliver normalised results; they round half up on magnitude.
//
// Two-operand operations take a destination that may be one of the operands:
// it is written only once the result is complete, and never when an error is
// raised.  Errors are raised with machine::RaiseError and do not return.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/decimal_number.h"
#include "number/value_word.h"

namespace tarn::number {

using machine::DecimalNumber;

namespace add_detail {

// The whole of a + b and a - b (decimal_add.cc).
void Add(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);
void Subtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);

// The sum as Add gives it, as a value word (number/value_word.h), for the
// plain case that counters and loop steps make: operands of one sign, a's
// exponent at least b's and at most 15 above it, no carry out of the top and
// no rounding.  Returns false, leaving sum as it was, for every other case.
template <bool kSubtract>
inline bool PlainSumOfValues(std::uint64_t va, std::uint64_t vb, std::uint64_t& sum) {
  const std::uint64_t ea = va & 0xFF;
  const std::uint64_t eb = vb & 0xFF;
  if ((((va ^ vb) >> 8) & 0xFF) != (kSubtract ? 1 : 0) || eb == 0 || ea < eb || ea - eb >= 16) {
    return false;
  }
  // b's mantissa moved right by the exponent difference: its kept digits above
  // bit 16, the first digit shifted out (the guard) in bits 12-15.
  const std::uint64_t aligned = (vb & ~std::uint64_t{0xFFFF}) >> (4 * (ea - eb));
  if (((aligned >> 12) & 0xF) >= 5) return false;
  const std::uint64_t m = bcd::Add(va >> 16, aligned >> 16);
  if ((m & bcd::kCarryBit) != 0) return false;
  sum = (m << 16) | (va & 0xFFFF);
  return true;
}

// The same on stored numbers.
template <bool kSubtract>
inline bool PlainSum(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  std::uint64_t sum;
  if (!PlainSumOfValues<kSubtract>(bcd::LoadValue(a), bcd::LoadValue(b), sum)) return false;
  bcd::StoreValue(sum, dest);
  return true;
}

}  // namespace add_detail

// a + b and a - b.  Error 105 when the exponent would pass 255.  The smaller
// operand is aligned to the larger one's last digit and rounded half up on
// the first digit shifted out, before it is added or subtracted.  (The plain
// case inline, as K + 1 and a loop's step take it at every pass.)
inline void DecimalAdd(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  if (!add_detail::PlainSum<false>(a, b, dest)) add_detail::Add(a, b, dest);
}
inline void DecimalSubtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  if (!add_detail::PlainSum<true>(a, b, dest)) add_detail::Subtract(a, b, dest);
}

// a * b, the exact product rounded half up.  Error 105 on overflow; an
// underflow gives zero.
void DecimalMultiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);

// a / b: n + 1 quotient digits by long division, rounded half up on the last
// one.  Error 41 for b = 0; error 5 when ea - eb + 1 >= 128, a test made before
// the first quotient digit is known.
void DecimalDivide(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest);

struct Comparison {
  bool greater;  // a > b
  bool equal;    // a = b
};
namespace compare_detail {

// Exponent and mantissa as one word that orders like the magnitude (with the
// sign byte below them for 12 digits, where the value word rotated to put the
// exponent byte on top is the cheapest such word; the comparison looks at it
// only for operands of the same sign).
inline std::uint64_t MagnitudeKey(std::uint64_t v) {
  if constexpr (machine::kNumberBytes == 8) {
    return std::rotr(v, 8);
  } else {
    return ((v & 0xFF) << bcd::kMantissaBits) | (v >> 16);
  }
}

}  // namespace compare_detail

// Compares two value words (number/value_word.h) as DecimalCompare compares
// the numbers: sign first (sign 0 is greater), then exponent and mantissa,
// the sense reversed for negative operands.
inline Comparison CompareValues(std::uint64_t va, std::uint64_t vb) {
  const std::uint64_t sa = (va >> 8) & 0xFF;
  const std::uint64_t sb = (vb >> 8) & 0xFF;
  if (sa != sb) return {sa < sb, false};
  const std::uint64_t ka = compare_detail::MagnitudeKey(va);
  const std::uint64_t kb = compare_detail::MagnitudeKey(vb);
  return {sa == 0 ? ka > kb : ka < kb, ka == kb};
}

// Compares the stored bytes as CompareValues.  Never raises an error.
// (Inline: loops and IF compare at every pass, and the whole comparison is
// shorter than a call.)
inline Comparison DecimalCompare(const DecimalNumber& a, const DecimalNumber& b) {
  return CompareValues(bcd::LoadValue(a), bcd::LoadValue(b));
}

// In-place operations behind unary minus, ABS, SGN and INT.
void DecimalNegate(DecimalNumber& x);    // zero stays zero
void DecimalAbs(DecimalNumber& x);       // clears the sign byte
void DecimalSign(DecimalNumber& x);      // 1, -1, zero unchanged
void DecimalTruncate(DecimalNumber& x);  // toward zero: INT(-2.5) = -2
bool DecimalIsInteger(const DecimalNumber& x);

struct SignedWord {
  std::uint16_t magnitude;
  bool negative;
};
// Magnitude and sign of the truncated x.  Error 34 when the magnitude is above
// 65535.  The signed form, for callers that handle a sign themselves.
SignedWord DecimalToSignedWord(const DecimalNumber& x);
// The common form: as above, and error 34 when the truncated x is negative
// (so -0.5 gives 0 but -1 is refused).
std::uint16_t DecimalToWord(const DecimalNumber& x);
// The exact DecimalNumber w.
DecimalNumber WordToDecimal(std::uint16_t w);

}  // namespace tarn::number
