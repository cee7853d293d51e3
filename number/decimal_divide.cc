// Division of DecimalNumbers.
//
// The quotient is the n + 1 digits of long division (each digit the number of
// times b's mantissa can be taken from the running remainder), rounded half
// up on that last digit; the remainder beyond it is never consulted.  Those
// digits are floor(A 10^n / B) for the mantissas as integers, A first moved
// one place left when it is below B.  The exponent ea - eb + 129 is tested for
// overflow before the first digit is known, so a quotient whose leading digit
// turns out to be 0 (and would fit with one less) is refused all the same.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"
#include "number/work.h"

namespace tarn::number {

using machine::DecimalNumber;
namespace {

constexpr std::uint64_t kScale = bcd::kTenPowDigits;  // 10^n

}  // namespace

void DecimalDivide(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  const std::uint64_t divisor = bcd::MantissaToBinary(b);
  if (b.IsZero() || divisor == 0) machine::RaiseError(machine::err::kDivisionByZero);
  if (a.IsZero()) {
    dest = DecimalNumber{};
    return;
  }
  int exponent = a.Exponent() - b.Exponent() + 129;
  if (exponent >= 256) machine::RaiseError(machine::err::kArgumentRange);
  if (exponent <= 0) {
    dest = DecimalNumber{};
    return;
  }
  const std::uint8_t sign = a.Sign() ^ b.Sign();

  // A leading quotient digit 0 is not stored: the dividend moves one place
  // left and the exponent drops.  Worked out by arithmetic, not a branch the
  // operands' digits would defeat (both values are below 2^41).
  std::uint64_t dividend = bcd::MantissaToBinary(a);
  const std::uint64_t shift = (dividend - divisor) >> 63;
  dividend += (dividend * 9) & (0 - shift);
  exponent -= static_cast<int>(shift);
  if (exponent == 0) {
    dest = DecimalNumber{};
    return;
  }
  // Normalised operands give A < 10 B and a rounded quotient below 10^(n+1);
  // mantissas that are not (only from bytes stored into a number by other
  // means) are held to those bounds, so that they give some digits.
  if (dividend >= 10 * divisor) [[unlikely]] {
    dividend = 10 * divisor - 1;
  }
  // The n + 1 quotient digits, rounded on the last one.
  std::uint64_t rounded = work::ScaledQuotient(dividend, divisor) + 5;
  if (rounded >= 10 * kScale) [[unlikely]] {
    rounded = 10 * kScale - 1;
  }
  dest = bcd::ScaledToNumber<1>(rounded, sign, static_cast<std::uint8_t>(exponent));
}

}  // namespace tarn::number
