// The in-place operations (NEG, ABS, SGN, INT) and the conversions
// between DecimalNumbers and 16-bit words.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kSignOffset;
using machine::MinusOne;
using machine::One;

void DecimalNegate(DecimalNumber& x) {
  if (!x.IsZero()) x.bytes[kSignOffset] ^= 1;
}

void DecimalAbs(DecimalNumber& x) {
  x.bytes[kSignOffset] = 0;
}

void DecimalSign(DecimalNumber& x) {
  if (!x.IsZero()) x = x.Sign() == 0 ? One() : MinusOne();
}

void DecimalTruncate(DecimalNumber& x) {
  const int e = x.Exponent();
  if (e == 0) return;
  if (e < 129) {
    x = DecimalNumber{};
    return;
  }
  const int k = e - 128;  // integer digits
  if (k >= kDigits) return;
  const std::uint64_t keep = bcd::kMantissaMask & ~((std::uint64_t{1} << (4 * (kDigits - k))) - 1);
  x = bcd::Make(bcd::LoadMantissa(x) & keep, x.Sign(), x.Exponent());
}

bool DecimalIsInteger(const DecimalNumber& x) {
  DecimalNumber t = x;
  DecimalTruncate(t);
  return DecimalCompare(t, x).equal;
}

SignedWord DecimalToSignedWord(const DecimalNumber& x) {
  // Up to five integer digits at once: the value only grows digit by digit,
  // so it passes 65535 at some digit exactly when it ends above it.
  const int whole_digits = x.Exponent() - 128;
  if (whole_digits <= 0) return {0, false};  // |x| < 1, or zero
  if (whole_digits <= 5) {
    const std::uint64_t value =
        bcd::ToBinary(bcd::LoadMantissa(x) >> (4 * (kDigits - whole_digits)));
    if (value > 65535) machine::RaiseError(machine::err::kIntegerRange);
    return {static_cast<std::uint16_t>(value), x.Sign() != 0};
  }
  DecimalNumber t = x;
  DecimalTruncate(t);
  if (t.IsZero()) return {0, false};
  const std::uint64_t m = bcd::LoadMantissa(t);
  const int k = t.Exponent() - 128;
  std::uint32_t value = 0;
  for (int i = 0; i < k; ++i) {
    // Digits past the stored ones are zeros.
    const std::uint32_t digit =
        i < kDigits ? static_cast<std::uint32_t>((m >> (4 * (kDigits - 1 - i))) & 0xF) : 0;
    value = value * 10 + digit;
    if (value > 65535) machine::RaiseError(machine::err::kIntegerRange);
  }
  return {static_cast<std::uint16_t>(value), t.Sign() != 0};
}

std::uint16_t DecimalToWord(const DecimalNumber& x) {
  const SignedWord w = DecimalToSignedWord(x);
  if (w.negative) machine::RaiseError(machine::err::kIntegerRange);
  return w.magnitude;
}

DecimalNumber WordToDecimal(std::uint16_t w) {
  if (w == 0) return DecimalNumber{};
  std::uint64_t m = bcd::FromBinary(w);
  const int z = bcd::LeadingZeroDigits(m);
  m <<= 4 * z;
  return bcd::Make(m, 0, static_cast<std::uint8_t>(128 + kDigits - z));
}

}  // namespace tarn::number
