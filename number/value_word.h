// A stored number as one 64-bit value word, and decimal addition and
// subtraction of BCD words (internal to number/; here rather than in bcd.h
// so that the inline part of DecimalAdd in decimal.h can use them).
//
// The value word holds the mantissa word (n digits as nibbles, d1 on top)
// above bit 16, the sign byte in bits 8-15 and the exponent byte in bits
// 0-7: the number's bytes in memory order read as one big-endian integer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/decimal_number.h"

namespace tarn::number::bcd {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kNumberBytes;

inline constexpr int kMantissaBits = 4 * kDigits;
// The mantissa 0.100...0 and the digit-one at the last place.
inline constexpr std::uint64_t kTopDigitOne = std::uint64_t{1} << (kMantissaBits - 4);
inline constexpr std::uint64_t kCarryBit = std::uint64_t{1} << kMantissaBits;
inline constexpr std::uint64_t kMantissaMask = kCarryBit - 1;

// The whole of x as one value word: the mantissa word above bit 16, the sign
// byte in bits 8-15, the exponent byte in bits 0-7 (48 bits for 8 digits).
inline std::uint64_t LoadValue(const DecimalNumber& x) {
  if constexpr (kNumberBytes == 8) {
    std::uint64_t word;
    std::memcpy(&word, x.bytes.data(), 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
  } else {
    // Two loads of the exact widths (one of six bytes would go through memory).
    std::uint32_t mantissa;
    std::uint16_t tail;
    std::memcpy(&mantissa, x.bytes.data(), 4);
    std::memcpy(&tail, x.bytes.data() + 4, 2);
    const std::uint64_t word = mantissa | (std::uint64_t{tail} << 32);
    if constexpr (std::endian::native == std::endian::little) {
      return __builtin_bswap64(word) >> 16;
    } else {
      return ((word & 0xFFFFFFFF) << 16) | (word >> 32);
    }
  }
}

// Stores a value word into dest; bits above the number's width are dropped.
inline void StoreValue(std::uint64_t value, DecimalNumber& dest) {
  if constexpr (kNumberBytes == 8) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    std::memcpy(dest.bytes.data(), &value, 8);
  } else {
    // One word for all six bytes, so that a later copy of the number reads
    // what one store wrote.
    std::uint64_t word = value << 16;
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(dest.bytes.data(), &word, 6);
  }
}

// a + b digit by digit with decimal carries; the sum must fit in 15 digits.
constexpr std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t t1 = a + 0x0666666666666666ULL;
  const std::uint64_t t2 = t1 + b;
  const std::uint64_t carries = t2 ^ t1 ^ b;
  const std::uint64_t no_carry = ~carries & 0x1111111111111110ULL;
  // 6 from each digit that did not carry: the flag bits stand 4 apart, so
  // (flags >> 3) * 3 sets the two bits below each of them (bits 1 and 2 of
  // that digit) without one product reaching another.
  return t2 - (no_carry >> 3) * 3;
}

// a - b - borrow_in digit by digit with decimal borrows; REQUIRES a >= b + borrow_in.
constexpr std::uint64_t Sub(std::uint64_t a, std::uint64_t b, std::uint64_t borrow_in = 0) {
  const std::uint64_t t1 = a - b - borrow_in;
  const std::uint64_t borrows = (a ^ b ^ t1) & 0x1111111111111110ULL;
  return t1 - (borrows >> 3) * 3;  // 6 from each digit that borrowed, as in Add
}

}  // namespace tarn::number::bcd
