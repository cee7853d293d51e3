// Word-parallel helpers on packed BCD mantissas (internal to number/).
//
// A mantissa is handled as a 64-bit word holding its n digits as nibbles in
// the low 4n bits, d1 in the top nibble (so the word orders like the value).
// Nibble n (just above d1) is the carry digit of an addition.  The SWAR
// routines below assume valid BCD digits; on other nibbles they give some
// value but never undefined behaviour.
#pragma once

#include <bit>
#include <cstdint>

#include "number/decimal.h"

namespace tarn::number::bcd {

inline constexpr int kMantissaBits = 4 * kDigits;
// The mantissa 0.100...0 and the digit-one at the last place.
inline constexpr std::uint64_t kTopDigitOne = std::uint64_t{1} << (kMantissaBits - 4);
inline constexpr std::uint64_t kCarryBit = std::uint64_t{1} << kMantissaBits;
inline constexpr std::uint64_t kMantissaMask = kCarryBit - 1;
// Exponent difference at which the smaller operand of an addition vanishes.
inline constexpr int kAlignCutoff = kDigits + 1;

// 10^k as binary, k = 0..19.
inline constexpr std::uint64_t Pow10(int k) {
  std::uint64_t p = 1;
  while (k-- > 0) p *= 10;
  return p;
}
inline constexpr std::uint64_t kTenPowDigits = Pow10(kDigits);
inline constexpr std::uint64_t kTenPowDigitsMinus1 = Pow10(kDigits - 1);

// The mantissa bytes of x as a BCD word.
inline std::uint64_t LoadMantissa(const DecimalNumber& x) {
  std::uint64_t m = 0;
  for (int i = 0; i < kMantissaBytes; ++i) m = (m << 8) | x.bytes[i];
  return m;
}

// A number from a BCD mantissa word, sign and exponent byte.
constexpr DecimalNumber Make(std::uint64_t mantissa, std::uint8_t sign, std::uint8_t exponent) {
  DecimalNumber x;
  for (int i = kMantissaBytes - 1; i >= 0; --i) {
    x.bytes[i] = static_cast<std::uint8_t>(mantissa);
    mantissa >>= 8;
  }
  x.bytes[kSignOffset] = sign;
  x.bytes[kExponentOffset] = exponent;
  return x;
}

// a + b digit by digit with decimal carries; the sum must fit in 15 digits.
constexpr std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t t1 = a + 0x0666666666666666ULL;
  const std::uint64_t t2 = t1 + b;
  const std::uint64_t carries = t2 ^ t1 ^ b;
  const std::uint64_t no_carry = ~carries & 0x1111111111111110ULL;
  return t2 - ((no_carry >> 2) | (no_carry >> 3));
}

// a - b - borrow_in digit by digit with decimal borrows; REQUIRES a >= b + borrow_in.
constexpr std::uint64_t Sub(std::uint64_t a, std::uint64_t b, std::uint64_t borrow_in = 0) {
  const std::uint64_t t1 = a - b - borrow_in;
  const std::uint64_t borrows = (a ^ b ^ t1) & 0x1111111111111110ULL;
  return t1 - ((borrows >> 2) | (borrows >> 3));
}

// Leading zero digits of a nonzero mantissa word.
inline int LeadingZeroDigits(std::uint64_t m) {
  return (std::countl_zero(m) - (64 - kMantissaBits)) >> 2;
}

// The mantissa word as a binary integer (each nibble weighted by 10).
constexpr std::uint64_t ToBinary(std::uint64_t m) {
  m = ((m >> 4) & 0x0F0F0F0F0F0F0F0FULL) * 10 + (m & 0x0F0F0F0F0F0F0F0FULL);
  m = ((m >> 8) & 0x00FF00FF00FF00FFULL) * 100 + (m & 0x00FF00FF00FF00FFULL);
  m = ((m >> 16) & 0x0000FFFF0000FFFFULL) * 10000 + (m & 0x0000FFFF0000FFFFULL);
  return (m >> 32) * 100000000 + (m & 0xFFFFFFFFULL);
}

// Eight BCD digits of v < 10^8, as a 32-bit word.
constexpr std::uint64_t EightDigitsToBcd(std::uint64_t v) {
  // Two 32-bit lanes of four digits each.
  std::uint64_t x = ((v / 10000) << 32) | (v % 10000);
  // Each lane y = 100q + r becomes 16-bit lanes q, r (q = y * 10486 >> 20 for y < 10^4).
  std::uint64_t q = ((x * 10486) >> 20) & 0x0000007F0000007FULL;
  x += q * (65536 - 100);
  // Each 16-bit lane y = 10q + r becomes bytes q, r (q = y * 103 >> 10 for y < 100).
  q = ((x * 103) >> 10) & 0x000F000F000F000FULL;
  x += q * (256 - 10);
  // Eight digit bytes into eight nibbles.
  x = (x | (x >> 4)) & 0x00FF00FF00FF00FFULL;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
  return (x | (x >> 16)) & 0xFFFFFFFFULL;
}

// The BCD word of a binary v < 10^16.
constexpr std::uint64_t FromBinary(std::uint64_t v) {
  if constexpr (kDigits <= 8) {
    return EightDigitsToBcd(v);
  } else {
    return (EightDigitsToBcd(v / 100000000) << 32) | EightDigitsToBcd(v % 100000000);
  }
}

}  // namespace tarn::number::bcd
