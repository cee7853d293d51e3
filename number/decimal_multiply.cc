// Multiplication of DecimalNumbers.
//
// The exact 2n-digit product of the mantissas is formed in binary; its
// leading n + 2 digits are turned back into BCD and finished there.  Its top n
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

// floor(P / 10^(n-2)) for the exact product P of two mantissas: the top n
// digits of the 2n-digit product followed by the first and second dropped
// digits.  The n/2-digit halves keep every partial product within 64 bits.
std::uint64_t LeadingProductDigits(std::uint64_t a, std::uint64_t b) {
  if constexpr (kDigits <= 8) {
    return bcd::ToBinary(a) * bcd::ToBinary(b) / bcd::Pow10(kDigits - 2);
  } else {
    constexpr std::uint64_t kHalf = bcd::Pow10(kDigits / 2);
    const std::uint64_t ha = bcd::HalvesToBinary(a), hb = bcd::HalvesToBinary(b);
    const std::uint64_t ah = ha >> 32, al = ha & 0xFFFFFFFF;
    const std::uint64_t bh = hb >> 32, bl = hb & 0xFFFFFFFF;
    // P = ah bh 10^n + (ah bl + al bh) 10^(n/2) + al bl
    const std::uint64_t middle = ah * bl + al * bh + al * bl / kHalf;
    return ah * bh * 100 + middle / bcd::Pow10(kDigits / 2 - 2);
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

  // n + 2 BCD digits: the top n of the product, then the two dropped ones.
  // The cases are selected without branches: which one comes is a matter of
  // the operands' digits and would defeat prediction.
  const std::uint64_t digits =
      bcd::FromBinary(LeadingProductDigits(bcd::LoadMantissa(a), bcd::LoadMantissa(b)));
  const bool leading_zero = (digits >> (bcd::kMantissaBits + 4)) == 0;
  // With a leading 0 the first dropped digit comes in as the last digit and
  // the second one rounds.
  std::uint64_t m = leading_zero ? (digits >> 4) & bcd::kMantissaMask : digits >> 8;
  const std::uint64_t round_digit = leading_zero ? digits & 0xF : (digits >> 4) & 0xF;
  exponent -= leading_zero ? 1 : 0;
  if (exponent == 0) {
    dest = DecimalNumber{};
    return;
  }
  const std::uint64_t round_up = round_digit >= 5 ? 1 : 0;
  if (short_product && leading_zero && !round_up) m &= ~std::uint64_t{0xF};
  m = bcd::Add(m, round_up);
  const std::uint64_t carry = m >> bcd::kMantissaBits;  // 0.999... rounded up to 1
  m = carry ? bcd::kTopDigitOne : m;
  exponent += static_cast<int>(carry);
  if (exponent > 255) exec::RaiseError(exec::err::kOverflow);
  dest = bcd::Make(m, sign, static_cast<std::uint8_t>(exponent));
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
