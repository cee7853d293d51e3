// Division of DecimalNumbers.
//
// The quotient is developed as n + 1 digits of long division (each digit the
// number of times b's mantissa can be taken from the running remainder) and
// then rounded half up on that last digit; the remainder beyond it is never
// consulted.  The exponent ea - eb + 129 is tested for overflow before the
// first digit is known, so a quotient whose leading digit turns out to be 0
// (and would fit with one less) is refused all the same.
#include "exec/error_codes.h"
#include "exec/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number {
namespace {

// floor(a * 10^k / b) for a < 10 * b, k <= 12: long division in steps of at
// most six digits keeps every partial dividend below 10^19.
std::uint64_t QuotientDigits(std::uint64_t a, std::uint64_t b, int k) {
  std::uint64_t q = a / b;
  std::uint64_t r = a % b;
  while (k > 0) {
    const int step = k < 6 ? k : 6;
    const std::uint64_t scale = bcd::Pow10(step);
    const std::uint64_t dividend = r * scale;
    q = q * scale + dividend / b;
    r = dividend % b;
    k -= step;
  }
  return q;
}

}  // namespace

void DecimalDivide(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  const std::uint64_t divisor = bcd::ToBinary(bcd::LoadMantissa(b));
  if (b.IsZero() || divisor == 0) exec::RaiseError(exec::err::kDivisionByZero);
  if (a.IsZero()) {
    dest = DecimalNumber{};
    return;
  }
  int exponent = a.Exponent() - b.Exponent() + 129;
  if (exponent >= 256) exec::RaiseError(exec::err::kArgumentRange);
  if (exponent <= 0) {
    dest = DecimalNumber{};
    return;
  }
  const std::uint8_t sign = a.Sign() ^ b.Sign();

  // A leading quotient digit 0 is not stored: the dividend moves one place
  // left and the exponent drops (once for normalised operands).
  std::uint64_t dividend = bcd::ToBinary(bcd::LoadMantissa(a));
  while (dividend < divisor) {
    dividend *= 10;
    if (--exponent == 0) {
      dest = DecimalNumber{};
      return;
    }
  }
  const std::uint64_t q = QuotientDigits(dividend, divisor, kDigits);  // n + 1 digits
  std::uint64_t m = q / 10;
  if (q % 10 >= 5) ++m;
  dest = bcd::Make(bcd::FromBinary(m), sign, static_cast<std::uint8_t>(exponent));
}

}  // namespace tarn::number
