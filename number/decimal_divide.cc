// Division of DecimalNumbers.
//
// The quotient is the n + 1 digits of long division (each digit the number of
// times b's mantissa can be taken from the running remainder), rounded half
// up on that last digit; the remainder beyond it is never consulted.  Those
// digits are floor(A 10^n / B) for the mantissas as integers, A first moved
// one place left when it is below B.  The exponent ea - eb + 129 is tested for
// overflow before the first digit is known, so a quotient whose leading digit
// turns out to be 0 (and would fit with one less) is refused all the same.
#include <limits>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;
namespace {

constexpr std::uint64_t kScale = bcd::kTenPowDigits;  // 10^n

// The quotient estimate below takes IEEE double arithmetic (as compiled
// without fast-math options, which may trade its precision away).
static_assert(std::numeric_limits<double>::is_iec559);

// floor(a 10^n / b) for 0 < b and a < 10 b, both below 2^53.  The quotient in
// double precision (a times 10^n / b, whose division does not wait for a) is
// off by less than 0.01 (three roundings of at most 2^-53 each on a value
// below 10^13), so truncated it is the true one or one of its neighbours; the
// remainder, exact in wrapping 64-bit arithmetic since it lies between -b and
// 2 b, tells which.
std::uint64_t ScaledQuotient(std::uint64_t a, std::uint64_t b, double scale_by_b) {
  const double estimate = static_cast<double>(a) * scale_by_b;
  const auto q = static_cast<std::uint64_t>(static_cast<std::int64_t>(estimate));
  const auto r = static_cast<std::int64_t>(a * kScale - q * b);
  return q - (r < 0 ? 1 : 0) + (r >= static_cast<std::int64_t>(b) ? 1 : 0);
}

}  // namespace

void DecimalDivide(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  const std::uint64_t divisor = bcd::MantissaToBinary(b);
  if (b.IsZero() || divisor == 0) machine::RaiseError(machine::err::kDivisionByZero);
  const double scale_by_divisor = static_cast<double>(kScale) / static_cast<double>(divisor);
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
  std::uint64_t rounded = ScaledQuotient(dividend, divisor, scale_by_divisor) + 5;
  if (rounded >= 10 * kScale) [[unlikely]] {
    rounded = 10 * kScale - 1;
  }
  dest = bcd::ScaledToNumber<1>(rounded, sign, static_cast<std::uint8_t>(exponent));
}

}  // namespace tarn::number
