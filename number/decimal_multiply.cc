// Multiplication of DecimalNumbers.
//
// The exact 2n-digit product of the mantissas is formed in binary.  Its top n
// digits are the result when the first of them is nonzero, with the first
// dropped digit deciding the rounding; otherwise the exponent drops by one,
// the first dropped digit comes in as the last digit and the second dropped
// digit decides.  The exponent ea + eb - 128 may be 256 on the way: a product
// that loses its leading digit then still fits.
//
// The short product (used once, by EXP) differs only in that second case: the
// first dropped digit is brought in only when the product is rounded up, so
// without a round-up the last digit stays 0.
#include "exec/error_codes.h"
#include "exec/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"
#include "number/decimal_detail.h"

namespace tarn::number {
namespace {

struct WideProduct {
  std::uint64_t high;  // floor(P / 10^n): the top n digits of the 2n-digit product
  std::uint64_t low;   // P mod 10^n
};

WideProduct MultiplyMantissas(std::uint64_t a, std::uint64_t b) {
  if constexpr (kDigits <= 8) {
    const std::uint64_t p = a * b;
    return {p / bcd::kTenPowDigits, p % bcd::kTenPowDigits};
  } else {
    // Split into halves of n/2 digits so that every partial product fits.
    constexpr std::uint64_t kHalf = bcd::Pow10(kDigits / 2);
    const std::uint64_t ah = a / kHalf, al = a % kHalf;
    const std::uint64_t bh = b / kHalf, bl = b % kHalf;
    const std::uint64_t mid = ah * bl + al * bh;
    std::uint64_t low = al * bl + (mid % kHalf) * kHalf;
    const std::uint64_t high = ah * bh + mid / kHalf + low / bcd::kTenPowDigits;
    low %= bcd::kTenPowDigits;
    return {high, low};
  }
}

void Multiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest,
              bool short_product) {
  if (a.IsZero() || b.IsZero()) {
    dest = DecimalNumber{};
    return;
  }
  int exponent = a.Exponent() + b.Exponent() - 128;
  if (exponent >= 257) exec::RaiseError(exec::err::kOverflow);
  if (exponent <= 0) {
    dest = DecimalNumber{};
    return;
  }
  const std::uint8_t sign = a.Sign() ^ b.Sign();

  const WideProduct p =
      MultiplyMantissas(bcd::ToBinary(bcd::LoadMantissa(a)), bcd::ToBinary(bcd::LoadMantissa(b)));
  const std::uint64_t dropped = p.low / bcd::Pow10(kDigits - 2);  // first and second dropped digits
  std::uint64_t m = p.high;
  std::uint64_t round_digit;
  if (m >= bcd::kTenPowDigitsMinus1) {
    round_digit = dropped / 10;
  } else {
    if (--exponent == 0) {
      dest = DecimalNumber{};
      return;
    }
    round_digit = dropped % 10;
    m *= 10;
    if (!short_product || round_digit >= 5) m += dropped / 10;
  }
  if (round_digit >= 5) {
    if (++m == bcd::kTenPowDigits) {
      m = bcd::kTenPowDigitsMinus1;
      ++exponent;
    }
  }
  if (exponent > 255) exec::RaiseError(exec::err::kOverflow);
  dest = bcd::Make(bcd::FromBinary(m), sign, static_cast<std::uint8_t>(exponent));
}

}  // namespace

void DecimalMultiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  Multiply(a, b, dest, false);
}

void DecimalMultiplyShortProduct(const DecimalNumber& a, const DecimalNumber& b,
                                 DecimalNumber& dest) {
  Multiply(a, b, dest, true);
}

}  // namespace tarn::number
