// Multiplication of DecimalNumbers.
//
// The mantissas are turned into binary integers A and B (n digits each) and
// the exact product P = A * B (2n digits, the first possibly 0) is rounded in
// binary.  When its first digit is nonzero the result is its top n digits and
// the next digit decides the rounding; otherwise the exponent drops by one,
// the result is the n digits after the leading 0 and the digit after those
// decides.  Both cases are one rounding of 10 P or P at the same place, chosen
// without a branch: which case comes is a matter of the operands' digits and
// would defeat prediction.  The exponent ea + eb - 128 may be 256 on the way:
// a product that loses its leading digit then still fits.
//
// The short product (used once, by EXP) differs only in that second case: the
// first dropped digit is brought in only when the product is rounded up, so
// without a round-up the last digit stays 0.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"
#include "number/decimal_detail.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

// The product is formed as floor(P / 10^kScaleDigits): P itself fits in 64
// bits for 8 digits; for 12 the lowest six digits go, which no rounding of
// the result can reach (it looks at most at digit n + 2 of the 2n).
constexpr int kScaleDigits = kDigits <= 8 ? 0 : kDigits / 2;
// The leading-digit boundary 10^(2n-1) and the result's last place, both
// scaled like the product.
constexpr std::uint64_t kLeadingDigitOne = bcd::Pow10(2 * kDigits - 1 - kScaleDigits);
constexpr std::uint64_t kLastPlace = bcd::Pow10(kDigits - kScaleDigits);

// floor(P / 10^kScaleDigits) for the exact product P of the mantissas.
inline std::uint64_t ScaledProduct(const DecimalNumber& a, const DecimalNumber& b) {
  const std::uint8_t* pa = a.bytes.data();
  const std::uint8_t* pb = b.bytes.data();
  if constexpr (kDigits <= 8) {
    return std::uint64_t{bcd::BytesToBinary<4>(pa)} * bcd::BytesToBinary<4>(pb);
  } else {
    // A = ah 10^6 + al, so P = ah B 10^6 + al B with both partial products
    // below 10^18.
    constexpr std::uint64_t kHalf = bcd::Pow10(6);
    const std::uint64_t bv = bcd::BytesToBinary<3>(pb) * kHalf + bcd::BytesToBinary<3>(pb + 3);
    return bcd::BytesToBinary<3>(pa) * bv + bcd::BytesToBinary<3>(pa + 3) * bv / kHalf;
  }
}

template <bool kShortProduct>
void Multiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  if (a.IsZero() || b.IsZero()) {
    dest = DecimalNumber{};
    return;
  }
  int exponent = a.Exponent() + b.Exponent() - 128;
  if (exponent >= 257) machine::RaiseError(machine::err::kOverflow);
  if (exponent <= 0) {
    dest = DecimalNumber{};
    return;
  }
  const std::uint8_t sign = a.Sign() ^ b.Sign();

  const std::uint64_t p = ScaledProduct(a, b);
  // A leading 0 moves the product one place left and the exponent one down.
  // Worked out by arithmetic rather than a comparison, which the compiler
  // would turn into a branch (p is below 2^63).
  const std::uint64_t leading_zero = (p - kLeadingDigitOne) >> 63;
  exponent -= static_cast<int>(leading_zero);
  if (exponent == 0) {
    dest = DecimalNumber{};
    return;
  }
  const std::uint64_t scaled = p + ((p * 9) & (0 - leading_zero));
  // The result digits are floor(rounded / kLastPlace).
  std::uint64_t rounded = scaled + kLastPlace / 2;
  if constexpr (kShortProduct) {
    // Without a round-up the digit brought in by the shift stays 0.
    if (leading_zero != 0 && scaled / (kLastPlace / 10) % 10 < 5) {
      rounded = scaled - scaled % (10 * kLastPlace);
    }
  }
  // 0.999... rounded up to 1.  (Operands that are not BCD may give products
  // beyond that; they end here too, so that the digits below stay in range.)
  if (rounded >= kLastPlace * bcd::kTenPowDigits) {
    rounded = kLastPlace * bcd::kTenPowDigitsMinus1;
    ++exponent;
  }
  if (exponent > 255) machine::RaiseError(machine::err::kOverflow);
  dest = bcd::ScaledToNumber<kDigits - kScaleDigits>(rounded, sign,
                                                     static_cast<std::uint8_t>(exponent));
}

}  // namespace

void DecimalMultiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  Multiply<false>(a, b, dest);
}

void DecimalMultiplyShortProduct(const DecimalNumber& a, const DecimalNumber& b,
                                 DecimalNumber& dest) {
  Multiply<true>(a, b, dest);
}

}  // namespace tarn::number
