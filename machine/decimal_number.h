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
#include <cstdint>
#include <cstring>

#include "machine/width.h"

namespace tarn::machine {

struct DecimalNumber {
  std::array<std::uint8_t, kNumberBytes> bytes{};

  constexpr std::uint8_t Exponent() const { return bytes[kExponentOffset]; }
  constexpr std::uint8_t Sign() const { return bytes[kSignOffset]; }
  constexpr bool IsZero() const { return bytes[kExponentOffset] == 0; }

  // REQUIRES: p points to kNumberBytes readable bytes.
  static DecimalNumber Load(const std::uint8_t* p) {
    DecimalNumber x;
    std::memcpy(x.bytes.data(), p, kNumberBytes);
    return x;
  }
  // REQUIRES: p points to kNumberBytes writable bytes.
  void Store(std::uint8_t* p) const { std::memcpy(p, bytes.data(), kNumberBytes); }

  friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;
};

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
