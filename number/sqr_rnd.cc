// SQR (its steps are in elementary_steps.h) and RND.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/elementary.h"
#include "number/elementary_constants.h"
#include "number/elementary_steps.h"
#include "number/memo.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;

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

MemoTable<1> square_root_table;

}  // namespace

void Sqr(DecimalNumber& x) {
  x = Memoised(square_root_table, x, [](const auto& v) { return steps::SquareRoot(v); });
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
