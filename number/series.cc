/*
 * Both functions cut leading digits off a packed mantissa and let Normalise close the gap, so
 * nothing is rounded.
 */
#include "number/series.h"

#include "number/bcd.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

DecimalNumber Normalise(std::uint64_t m, int exponent, std::uint8_t sign) {
  if (m == 0) return DecimalNumber{};
  const int z = bcd::LeadingZeroDigits(m);
  exponent -= z;
  // Underflow gives zero rather than an error.
  if (exponent <= 0) return DecimalNumber{};
  return bcd::Make((m << (4 * z)) & bcd::kMantissaMask, sign, static_cast<std::uint8_t>(exponent));
}

}  // namespace

DecimalNumber FractionDigits(const DecimalNumber& w) {
  if (w.Exponent() < 129) return w;
  const int k = w.Exponent() - 128;
  if (k >= kDigits) return DecimalNumber{};
  // 12.5 has exponent 130, so k = 2: digits 1 and 2 are masked off, leaving 5 at exponent 128,
  // 0.5.
  return Normalise((bcd::LoadMantissa(w) << (4 * k)) & bcd::kMantissaMask, 128, w.Sign());
}

DecimalNumber ClearFirstDigit(const DecimalNumber& w) {
  if (w.IsZero()) return w;
  return Normalise(bcd::LoadMantissa(w) & (bcd::kMantissaMask >> 4), w.Exponent(), w.Sign());
}

}  // namespace tarn::number
