// The stored value of a number.
//
// Every number of the interpreter is a DecimalNumber: a normalised packed-BCD
// floating value.  Stored layout (TARN12 offsets; TARN8 in brackets):
//
//   +--------+--------+-----+--------+--------+----------+
//   | byte 0 | byte 1 | ... | byte 5 | byte 6 | byte 7   |   TARN12
//   | d1 d2  | d3 d4  |     | d11 d12| sign   | exponent |
//   +--------+--------+-----+--------+--------+----------+
//   [bytes 0-3 hold d1..d8, byte 4 the sign, byte 5 the exponent]
//
//   value    = (-1)^sign * 0.d1 d2 ... dn * 10^(exponent - 128)
//   sign     = 0x00 positive, 0x01 negative
//   exponent = 1..255; 0 means zero whatever the other bytes hold
//
// A nonzero number has d1 != 0.  Every operation that yields zero stores all
// bytes 0, so there is no negative zero.  The operations expect normalised
// operands and deliver normalised results; they round half up on magnitude.
//
// The arithmetic on it is in number/decimal.h.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/width.h"

namespace tarn::machine {

// Two bytes that round an 8-digit number up to a 64-bit word (none for 12
// digits).  They are always zero and never stored: a number then lives in
// one register, where the compiler would otherwise keep six bytes on the
// stack and read them back with loads wider than the stores that wrote them.
template <int kBytes>
struct NumberPadding {
  std::array<std::uint8_t, kBytes> zero{};
  friend bool operator==(const NumberPadding&, const NumberPadding&) = default;
};
template <>
struct NumberPadding<0> {
  friend bool operator==(const NumberPadding&, const NumberPadding&) = default;
};

struct DecimalNumber {
  std::array<std::uint8_t, kNumberBytes> bytes{};
  [[no_unique_address]] NumberPadding<8 - kNumberBytes> padding{};

  constexpr std::uint8_t Exponent() const { return bytes[kExponentOffset]; }
  constexpr std::uint8_t Sign() const { return bytes[kSignOffset]; }
  constexpr bool IsZero() const { return bytes[kExponentOffset] == 0; }

  // The number's bytes in memory order as one word (the low bytes first on
  // this host), and back; the padding is zero in both.  (The builtin, as the
  // browser build's library has no std::bit_cast.)
  std::uint64_t Word() const { return __builtin_bit_cast(std::uint64_t, *this); }
  static DecimalNumber FromWord(std::uint64_t word) {
    return __builtin_bit_cast(DecimalNumber, word);
  }

  // REQUIRES: p points to kNumberBytes readable bytes.
  static DecimalNumber Load(const std::uint8_t* p) {
    if constexpr (kNumberBytes == 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      return FromWord(word);
    } else {
      std::uint32_t low;
      std::uint16_t high;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + 4, 2);
      return FromWord(WordOf(low, high));
    }
  }
  // REQUIRES: p points to kNumberBytes writable bytes.
  void Store(std::uint8_t* p) const {
    const std::uint64_t word = Word();
    if constexpr (kNumberBytes == 8) {
      std::memcpy(p, &word, 8);
    } else {
      const auto low = static_cast<std::uint32_t>(LowBytes(word));
      const auto high = static_cast<std::uint16_t>(HighBytes(word));
      std::memcpy(p, &low, 4);
      std::memcpy(p + 4, &high, 2);
    }
  }

  friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;

 private:
  // Bytes 0-3 and 4-5 of an 8-digit number's word, in either byte order.
  static std::uint64_t WordOf(std::uint32_t low, std::uint16_t high) {
    if constexpr (std::endian::native == std::endian::little) {
      return low | (std::uint64_t{high} << 32);
    } else {
      return (std::uint64_t{low} << 32) | (std::uint64_t{high} << 16);
    }
  }
  static std::uint64_t LowBytes(std::uint64_t word) {
    return std::endian::native == std::endian::little ? word : word >> 32;
  }
  static std::uint64_t HighBytes(std::uint64_t word) {
    return std::endian::native == std::endian::little ? word >> 32 : word >> 16;
  }
};
static_assert(sizeof(DecimalNumber) == 8, "a number is one 64-bit word in registers");

// The stored constants one and minus one (also the value "true" of the
// relational operators).
constexpr DecimalNumber One() {
  DecimalNumber x;
  x.bytes[0] = 0x10;
  x.bytes[kExponentOffset] = 0x81;
  return x;
}
constexpr DecimalNumber MinusOne() {
  DecimalNumber x = One();
  x.bytes[kSignOffset] = 1;
  return x;
}

}  // namespace tarn::machine
