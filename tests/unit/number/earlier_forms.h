// The addition, subtraction and comparison of stored numbers as they were
// written before they were made to work on whole value words: the statement
// of what they give for bytes that are not plain numbers (digits that are not
// BCD, leading zero digits, sign bytes other than 0 and 1), which the faster
// forms must give unchanged.  Word helpers included, so that a change to
// those in number/bcd.h is checked too.
#pragma once

#include <bit>
#include <cstdint>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number::earlier {

using machine::DecimalNumber;

constexpr std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t t1 = a + 0x0666666666666666ULL;
  const std::uint64_t t2 = t1 + b;
  const std::uint64_t carries = t2 ^ t1 ^ b;
  const std::uint64_t no_carry = ~carries & 0x1111111111111110ULL;
  return t2 - ((no_carry >> 2) | (no_carry >> 3));
}

constexpr std::uint64_t Sub(std::uint64_t a, std::uint64_t b, std::uint64_t borrow_in = 0) {
  const std::uint64_t t1 = a - b - borrow_in;
  const std::uint64_t borrows = (a ^ b ^ t1) & 0x1111111111111110ULL;
  return t1 - ((borrows >> 2) | (borrows >> 3));
}

inline void AddSigned(const DecimalNumber& a, std::uint8_t sign_a, const DecimalNumber& b,
                      std::uint8_t sign_b, DecimalNumber& dest) {
  const int ea = a.Exponent();
  const int eb = b.Exponent();
  if (eb == 0) {
    dest = ea == 0 ? DecimalNumber{} : bcd::Make(bcd::LoadMantissa(a), sign_a, a.Exponent());
    return;
  }
  if (ea == 0) {
    dest = bcd::Make(bcd::LoadMantissa(b), sign_b, b.Exponent());
    return;
  }
  const bool a_big = ea >= eb;
  const std::uint64_t big = bcd::LoadMantissa(a_big ? a : b);
  const std::uint64_t small = bcd::LoadMantissa(a_big ? b : a);
  const int d = a_big ? ea - eb : eb - ea;
  int exponent = a_big ? ea : eb;
  std::uint8_t sign = a_big ? sign_a : sign_b;
  std::uint64_t shifted = 0;
  std::uint64_t guard = 0;
  if (d == 0) {
    shifted = small;
  } else if (d < bcd::kAlignCutoff) {
    shifted = small >> (4 * d);
    guard = (small >> (4 * (d - 1))) & 0xF;
  }
  std::uint64_t m;
  if (sign_a == sign_b) {
    m = Add(big, shifted);
    if (m & bcd::kCarryBit) {
      guard = m & 0xF;
      m >>= 4;
      ++exponent;
    }
    if (guard >= 5) {
      m = Add(m, 1);
      if (m & bcd::kCarryBit) {
        m = bcd::kTopDigitOne;
        ++exponent;
      }
    }
    if (exponent > 255) machine::RaiseError(machine::err::kOverflow);
  } else {
    const std::uint64_t round = guard >= 5 ? 1 : 0;
    if (big < shifted) {
      m = Sub(shifted, big);
      sign = a_big ? sign_b : sign_a;
    } else {
      m = Sub(big, shifted, round);
    }
    if (m == 0) {
      dest = DecimalNumber{};
      return;
    }
    const int z = bcd::LeadingZeroDigits(m);
    exponent -= z;
    if (exponent <= 0) {
      dest = DecimalNumber{};
      return;
    }
    m = (m << ((4 * z) & 63)) & bcd::kMantissaMask;
  }
  dest = bcd::Make(m, sign, static_cast<std::uint8_t>(exponent));
}

inline void DecimalAdd(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddSigned(a, a.Sign(), b, b.Sign(), dest);
}

inline void DecimalSubtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddSigned(a, a.Sign(), b, b.Sign() ^ 1, dest);
}

inline Comparison DecimalCompare(const DecimalNumber& a, const DecimalNumber& b) {
  auto key = [](const DecimalNumber& x) {
    return (std::uint64_t{x.Exponent()} << bcd::kMantissaBits) | bcd::LoadMantissa(x);
  };
  if (a.Sign() != b.Sign()) return {a.Sign() < b.Sign(), false};
  const std::uint64_t ka = key(a);
  const std::uint64_t kb = key(b);
  if (ka == kb) return {false, true};
  return {a.Sign() == 0 ? ka > kb : ka < kb, false};
}

}  // namespace tarn::number::earlier
