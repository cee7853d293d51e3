// A stored number as one 64-bit value word, and decimal addition and
// subtraction of BCD words (here rather than in bcd.h so that the inline
// part of DecimalAdd in decimal.h can use them; NEXT keeps its loop's
// numbers as value words too).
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
  std::uint64_t word = x.Word();
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  // The padding of an 8-digit number is the low 16 bits now.
  return word >> (8 * (8 - kNumberBytes));
}

// Stores a value word into dest; bits above the number's width are dropped.
inline void StoreValue(std::uint64_t value, DecimalNumber& dest) {
  std::uint64_t word = value << (8 * (8 - kNumberBytes));
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  dest = DecimalNumber::FromWord(word);
}

// The value word of the number stored at p, and the number stored from one:
// loads and stores of the number's own widths (8, or 4 and 2 bytes), so that
// a number written by one is read back by the other without a stall.
// (Written out rather than through DecimalNumber::Load and LoadValue, which
// take a tenth more instructions in TARN8's NEXT.)
inline std::uint64_t LoadValueAt(const std::uint8_t* p) {
  if constexpr (kNumberBytes == 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
  } else {
    std::uint32_t mantissa;
    std::uint16_t tail;
    std::memcpy(&mantissa, p, 4);
    std::memcpy(&tail, p + 4, 2);
    if constexpr (std::endian::native == std::endian::little) {
      mantissa = __builtin_bswap32(mantissa);
      tail = __builtin_bswap16(tail);
    }
    return (std::uint64_t{mantissa} << 16) | tail;
  }
}
inline void StoreValueAt(std::uint64_t value, std::uint8_t* p) {
  if constexpr (kNumberBytes == 8) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    std::memcpy(p, &value, 8);
  } else {
    auto mantissa = static_cast<std::uint32_t>(value >> 16);
    auto tail = static_cast<std::uint16_t>(value);
    if constexpr (std::endian::native == std::endian::little) {
      mantissa = __builtin_bswap32(mantissa);
      tail = __builtin_bswap16(tail);
    }
    std::memcpy(p, &mantissa, 4);
    std::memcpy(p + 4, &tail, 2);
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
