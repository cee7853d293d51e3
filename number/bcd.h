// Word-parallel helpers on packed BCD mantissas, and their conversions to and
// from binary integers (internal to number/).
//
// A mantissa is handled as a 64-bit word holding its n digits as nibbles in
// the low 4n bits, d1 in the top nibble (so the word orders like the value).
// Nibble n (just above d1) is the carry digit of an addition.  The SWAR
// routines below assume valid BCD digits; on other nibbles they give some
// value but never undefined behaviour.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "number/decimal.h"
#include "number/value_word.h"

namespace tarn::number::bcd {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
using machine::kNumberBytes;
using machine::kSignOffset;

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

// The mantissa bytes of x as a BCD word (one big-endian load).
inline std::uint64_t LoadMantissa(const DecimalNumber& x) {
  std::uint64_t word = x.Word();  // the whole number: mantissa, sign, exponent
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word >> (64 - 8 * kMantissaBytes);
}

// A number from a BCD mantissa word, sign and exponent byte.
constexpr DecimalNumber Make(std::uint64_t mantissa, std::uint8_t sign, std::uint8_t exponent) {
  DecimalNumber x;
  if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
    const std::uint64_t value = (mantissa << 16) | (std::uint64_t{sign} << 8) | exponent;
    return DecimalNumber::FromWord(__builtin_bswap64(value << (64 - 8 * kNumberBytes)));
  }
  for (int i = kMantissaBytes - 1; i >= 0; --i) {
    x.bytes[i] = static_cast<std::uint8_t>(mantissa);
    mantissa >>= 8;
  }
  x.bytes[kSignOffset] = sign;
  x.bytes[kExponentOffset] = exponent;
  return x;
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

// A 16-bit word with its two bytes exchanged on a little-endian host: turns
// a pair of BCD bytes read as a value into the word that stores them in
// memory order, and back.
constexpr std::uint16_t StoredOrder(std::uint16_t pair) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::uint16_t>((pair >> 8) | (pair << 8));
  } else {
    return pair;
  }
}

// The four BCD digits of every value below 10^4, as two bytes in memory
// order (the high digits first), so that groups of them are put together in
// the order of a number's bytes without reversing the whole word.
inline constexpr auto kFourDigits = [] {
  std::array<std::uint16_t, 10000> table{};
  for (int v = 0; v < 10000; ++v) {
    table[v] = StoredOrder(static_cast<std::uint16_t>(((v / 1000) << 12) | ((v / 100 % 10) << 8) |
                                                      ((v / 10 % 10) << 4) | (v % 10)));
  }
  return table;
}();

// The BCD words of a binary v below 10^4 and below 10^8.
constexpr std::uint64_t FourDigitsToBcd(std::uint64_t v) {
  return StoredOrder(kFourDigits[v]);
}
constexpr std::uint64_t EightDigitsToBcd(std::uint64_t v) {
  return (FourDigitsToBcd(v / 10000) << 16) | FourDigitsToBcd(v % 10000);
}

// The BCD word of a binary v < 10^16.
constexpr std::uint64_t FromBinary(std::uint64_t v) {
  return (EightDigitsToBcd(v / 100000000) << 32) | EightDigitsToBcd(v % 100000000);
}

// The binary value of each BCD byte (two digits) weighted by 10^6, 10^4, 100
// and 1, so that up to four mantissa bytes become binary by one look-up per
// byte.  Bytes that are not BCD have values too, below 166 times the weight.
inline constexpr auto kByteValues = [] {
  std::array<std::array<std::uint32_t, 256>, 4> table{};
  std::uint32_t weight = 1000000;
  for (auto& place : table) {
    for (int v = 0; v < 256; ++v) {
      place[v] = static_cast<std::uint32_t>(10 * (v >> 4) + (v & 15)) * weight;
    }
    weight /= 100;
  }
  return table;
}();

// The 2k digits of the k <= 4 mantissa bytes at p as a binary integer.
template <int kBytes>
constexpr std::uint32_t BytesToBinary(const std::uint8_t* p) {
  static_assert(kBytes >= 1 && kBytes <= 4);
  constexpr int kFirst = 4 - kBytes;
  std::uint32_t v = kByteValues[kFirst][p[0]];
  if constexpr (kBytes > 1) v += kByteValues[kFirst + 1][p[1]];
  if constexpr (kBytes > 2) v += kByteValues[kFirst + 2][p[2]];
  if constexpr (kBytes > 3) v += kByteValues[kFirst + 3][p[3]];
  return v;
}

// The mantissa of x as a binary integer.
constexpr std::uint64_t MantissaToBinary(const DecimalNumber& x) {
  const std::uint8_t* p = x.bytes.data();
  if constexpr (kDigits <= 8) {
    return BytesToBinary<4>(p);
  } else {
    return std::uint64_t{BytesToBinary<3>(p)} * 1000000 + BytesToBinary<3>(p + 3);
  }
}

// The number with the n digits of floor(s / 10^kPlaces) as its mantissa.
// The groups of four digits are cut from s by divisions independent of each
// other (multiplications by reciprocals), so that none waits for another, and
// their stored forms are put straight into the number's bytes.
// (Always inlined: the compiler would otherwise return the number in a
// register and store it a byte at a time.)
// REQUIRES: s < 10^(n + kPlaces).
template <int kPlaces>
[[gnu::always_inline]] inline DecimalNumber ScaledToNumber(std::uint64_t s, std::uint8_t sign,
                                                           std::uint8_t exponent) {
  static_assert(kDigits + kPlaces <= 19);
  std::uint64_t groups[kDigits / 4];  // most significant first
  if constexpr (kDigits <= 8) {
    groups[0] = s / Pow10(kPlaces + 4);
    groups[1] = s / Pow10(kPlaces) - groups[0] * 10000;
  } else {
    const std::uint64_t top = s / Pow10(kPlaces + 8);
    const std::uint64_t upper = s / Pow10(kPlaces + 4);
    groups[0] = top;
    groups[1] = upper - top * 10000;
    groups[2] = s / Pow10(kPlaces) - upper * 10000;
  }
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word = 0;
    for (int i = 0; i < kDigits / 4; ++i) word |= std::uint64_t{kFourDigits[groups[i]]} << (16 * i);
    word |= (std::uint64_t{sign} << (8 * kSignOffset)) |
            (std::uint64_t{exponent} << (8 * kExponentOffset));
    return DecimalNumber::FromWord(word);
  } else {
    std::uint64_t mantissa = 0;
    for (std::uint64_t group : groups) mantissa = (mantissa << 16) | FourDigitsToBcd(group);
    return Make(mantissa, sign, exponent);
  }
}

}  // namespace tarn::number::bcd
