// SQR and RND.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/elementary.h"
#include "number/elementary_constants.h"
#include "number/series.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;

using namespace constants;

namespace {

// (multiplier * s + increment) mod 10^n, exactly, for any s below 2^41 (the
// binary value of any n nibbles, BCD or not).  For 12 digits the product
// would need 81 bits: with s = sh 10^6 + sl, the part multiplier * sh 10^6
// matters only modulo 10^12, that is through multiplier * sh modulo 10^6, so
// every term stays below 2^63 and each remainder is by a constant.
constexpr std::uint64_t NextRandom(std::uint64_t s) {
  constexpr std::uint64_t kModulus = bcd::kTenPowDigits;
  if constexpr (kDigits <= 8) {
    return (kRandomMultiplier * s + kRandomIncrement) % kModulus;
  } else {
    constexpr std::uint64_t kHalf = bcd::Pow10(kDigits / 2);
    const std::uint64_t high = kRandomMultiplier * (s / kHalf) % kHalf;
    return (high * kHalf + kRandomMultiplier * (s % kHalf) + kRandomIncrement) % kModulus;
  }
}

}  // namespace

// Newton's iteration on x' = x scaled into [0.01, 1) by an even power of ten,
// from a linear first guess; the halved exponent is put back at the end.
void Sqr(DecimalNumber& x) {
  if (x.IsZero()) return;
  if (x.Sign() != 0) machine::RaiseError(machine::err::kArgumentRange);
  const int e = x.Exponent();
  const bool odd = (e & 1) != 0;
  const int result_exponent = (e + 1) / 2 + 64;
  DecimalNumber scaled = x;
  scaled.bytes[kExponentOffset] = odd ? 127 : 128;

  const SqrGuess& guess = kSqrGuesses[(odd ? 0 : 2) + (x.bytes[0] >= 0x32 ? 1 : 0)];
  DecimalNumber y, q, s;
  DecimalMultiply(guess.a, scaled, y);
  DecimalAdd(y, guess.b, y);
  for (int step = 0; step < kSqrNewtonSteps; ++step) {
    DecimalDivide(scaled, y, q);
    DecimalAdd(q, y, s);
    DecimalMultiply(kHalf, s, y);
  }
  // y lies in [0.1, 1) unless it rounded up to exactly 1.
  y.bytes[kExponentOffset] =
      static_cast<std::uint8_t>(y.Exponent() == 129 ? result_exponent + 1 : result_exponent);
  x = y;
}

void Rnd(DecimalNumber& x, DecimalNumber& seed) {
  const DecimalNumber argument = x.IsZero() ? seed : (x.Sign() != 0 ? kRandomResetSeed : x);
  // The argument's digits as an n-digit integer S (S / 10^n is the value
  // itself below 1; the scale is ignored from 1 up).
  std::uint64_t digits = bcd::LoadMantissa(argument);
  if (argument.Exponent() < 128) {
    const int shift = 128 - argument.Exponent();
    digits = shift >= kDigits ? 0 : digits >> (4 * shift);
  }
  const std::uint64_t next = NextRandom(bcd::ToBinary(digits));

  DecimalNumber result;
  if (next != 0) {
    std::uint64_t m = bcd::FromBinary(next);
    const int z = bcd::LeadingZeroDigits(m);
    result = bcd::Make(m << (4 * z), 0, static_cast<std::uint8_t>(128 - z));
  }
  seed = result;
  x = result;
}

DecimalNumber InitialRandomSeed() {
  return kRandomSeed;
}

}  // namespace tarn::number
