// The working form of a number inside an elementary function (internal to
// number/).
//
// A function such as SIN runs a fixed chain of some fifteen decimal
// operations whose intermediate values nothing outside the function can see.
// Between them a value is kept unpacked: the n digits of its mantissa as one
// binary integer, its exponent byte and its sign, so that no operation of
// the chain converts BCD digits to binary and back.  Each operation on this
// form rounds exactly as the operation of the same name on a DecimalNumber,
// so the chain gives the same bytes either way.
//
//   m     10^(n-1) <= m < 10^n (d1 d2 ... dn as an integer); 0 for zero
//   e     the exponent byte, 1..255; 0 for zero
//   sign  0 or 1; 0 for zero
//
// Only plain numbers enter this form: zero with all bytes 0, or a normalised
// number of BCD digits with sign 0 or 1.  Anything else (bytes stored into a
// number's place by other means) is computed with the DecimalNumber
// operations, as before.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number::work {

using machine::DecimalNumber;
using machine::kDigits;

struct Work {
  std::uint64_t m = 0;
  int e = 0;
  std::uint8_t sign = 0;

  constexpr bool IsZero() const { return e == 0; }
};

inline constexpr std::uint64_t kTen = bcd::kTenPowDigits;           // 10^n
inline constexpr std::uint64_t kLowest = bcd::kTenPowDigitsMinus1;  // 10^(n-1)

inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> table{};
  for (int k = 0; k < 20; ++k) table[k] = bcd::Pow10(k);
  return table;
}();

// Whether x may be taken into the working form.
inline bool IsPlain(const DecimalNumber& x) {
  const std::uint64_t m = bcd::LoadMantissa(x);
  if (x.Exponent() == 0) return m == 0 && x.Sign() == 0;
  // A nibble above 9 carries into the next one when 6 is added to it.
  constexpr std::uint64_t kSixes = 0x6666666666666666ULL & bcd::kMantissaMask;
  constexpr std::uint64_t kNibbleCarries = 0x1111111111111110ULL & (bcd::kCarryBit * 2 - 1);
  const bool bcd_digits = (((m + kSixes) ^ m ^ kSixes) & kNibbleCarries) == 0;
  return bcd_digits && m >= bcd::kTopDigitOne && x.Sign() <= 1;
}

// REQUIRES: IsPlain(x).
constexpr Work FromDecimal(const DecimalNumber& x) {
  if (x.IsZero()) return Work{};
  return Work{bcd::MantissaToBinary(x), x.Exponent(), x.Sign()};
}

inline DecimalNumber ToDecimal(const Work& w) {
  if (w.IsZero()) return DecimalNumber{};
  return bcd::ScaledToNumber<0>(w.m, w.sign, static_cast<std::uint8_t>(w.e));
}

// floor(x / 10^k) for 1 <= k <= n and x < 2^63, by one multiplication: with
// s = floor(log2 10^k) and M = floor(2^(64+s) / 10^k) + 1, x M / 2^(64+s)
// exceeds x / 10^k by less than x / 2^(64+s) < 1 / 10^k (as 10^k < 2^(s+1)),
// too little to reach the next integer.
struct Reciprocal {
  std::uint64_t multiplier;
  int shift;
};
inline constexpr auto kReciprocals = [] {
  std::array<Reciprocal, 20> table{};
  for (int k = 1; k <= kDigits; ++k) {
    const unsigned __int128 p = bcd::Pow10(k);
    const int s = 63 - std::countl_zero(static_cast<std::uint64_t>(p));
    const unsigned __int128 scaled = (static_cast<unsigned __int128>(1) << (64 + s)) / p;
    table[k] = {static_cast<std::uint64_t>(scaled) + 1, s};
  }
  return table;
}();

// (Entries 0 and n + 1 have multiplier 0 and give 0, for alignment.)
constexpr std::uint64_t DivPow10(std::uint64_t x, int k) {
  const Reciprocal& r = kReciprocals[k];
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * r.multiplier) >> 64) >>
         r.shift;
}

// Half a unit of the last place left after an alignment by d digits, d = 0
// (none) to n + 1 (nothing left).
inline constexpr auto kAlignHalves = [] {
  std::array<std::uint64_t, kDigits + 2> table{};
  for (int d = 1; d <= kDigits; ++d) table[d] = 5 * bcd::Pow10(d - 1);
  return table;
}();

// An operand 0 < x < 2^63 aligned by d digits, d = 0 (none) to n + 1
// (nothing left), both with the digits shifted out dropped and rounded half
// up on the first of them, from one multiplication.  With M and s of
// kReciprocals[d] and h = floor(x M / 2^64), floor(x / 10^d) = floor(h / 2^s)
// (DivPow10) and floor(x / 10^d + 1/2) = floor((h + 2^(s-1)) / 2^s).  For the
// second, let y = x / 10^d and y' = x M / 2^(64+s): 0 <= y' - y < 1 / 10^d,
// so 2y' - 2y < 2 / 10^d; 2y is a multiple of 2 / 10^d, and so is every
// integer (10^d is even), so no integer lies in (2y, 2y'] and
// floor(2y') = floor(2y).  Then floor((h + 2^(s-1)) / 2^s) =
// floor((floor(h / 2^(s-1)) + 1) / 2) = floor((floor(2y') + 1) / 2) =
// floor((floor(2y) + 1) / 2) = floor(y + 1/2).
//
// Row 0 keeps x as it is by the same steps: with M = 2^64 - 1,
// h = floor(x - x / 2^64) = x - 1, and h + 1 = x for both.  Row n + 1
// multiplies by 0 and adds 0.
struct alignas(32) Alignment {
  std::uint64_t multiplier;
  std::uint64_t plain;    // added to h before the shift: 0 (1 for row 0)
  std::uint64_t rounded;  // 2^(s-1) (1 for row 0)
  int shift;              // s
};
inline constexpr auto kAlignments = [] {
  std::array<Alignment, kDigits + 2> table{};
  table[0] = {~std::uint64_t{0}, 1, 1, 0};
  for (int d = 1; d <= kDigits; ++d) {
    const Reciprocal& r = kReciprocals[d];
    table[d] = {r.multiplier, 0, std::uint64_t{1} << (r.shift - 1), r.shift};
  }
  return table;
}();

struct AlignedPair {
  std::uint64_t shifted;  // floor(x / 10^d)
  std::uint64_t rounded;  // floor(x / 10^d + 1/2)
};
// REQUIRES: 0 < x < 2^63.
[[gnu::always_inline]] inline AlignedPair AlignedBoth(std::uint64_t x, int d) {
  const Alignment& a = kAlignments[d];
  const auto h =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * a.multiplier) >> 64);
  return {(h + a.plain) >> a.shift, (h + a.rounded) >> a.shift};
}

// The number of decimal digits of m < 10^19 (1 for 0): the bit length gives
// the count or one more, told apart by one comparison.
struct DigitGuess {
  std::uint64_t threshold;  // 10^digits: reached, the count is one more
  int digits;
};
inline constexpr auto kDigitGuesses = [] {
  std::array<DigitGuess, 65> table{};
  for (int bits = 1; bits <= 64; ++bits) {
    // The smallest value of this bit length has this many digits.
    const std::uint64_t low = std::uint64_t{1} << (bits - 1);
    int digits = 1;
    while (digits < 19 && bcd::Pow10(digits) <= low) ++digits;
    table[bits] = {digits < 19 ? bcd::Pow10(digits) : ~std::uint64_t{0}, digits};
  }
  return table;
}();

inline int DecimalDigits(std::uint64_t m) {
  const DigitGuess& g = kDigitGuesses[64 - std::countl_zero(m)];
  return g.digits + (m >= g.threshold ? 1 : 0);
}

// What normalising a mantissa of each bit length takes: all values of one
// length have the digit count g of its smallest value or g + 1, told apart
// by one comparison, and the row holds the power of ten for either count, so
// that the factor is chosen by the comparison rather than fetched after it.
struct alignas(32) Normaliser {
  std::uint64_t threshold;    // 10^g: reached, the count is g + 1
  std::uint64_t scale;        // 10^(n - g)
  std::uint64_t scale_above;  // 10^(n - g - 1)
  std::int64_t zeros;         // n - g
};
inline constexpr auto kNormalisers = [] {
  std::array<Normaliser, 65> table{};
  for (int bits = 1; bits <= 64; ++bits) {
    const int g = kDigitGuesses[bits].digits;
    table[bits] = g < kDigits ? Normaliser{bcd::Pow10(g), bcd::Pow10(kDigits - g),
                                           bcd::Pow10(kDigits - g - 1), kDigits - g}
                              : Normaliser{~std::uint64_t{0}, 1, 1, 0};  // no leading zeros
  }
  return table;
}();

// m (below 10^n) with its leading zero digits shifted out, the exponent
// lowered by their count; zero when nothing remains or the exponent would
// reach 0.
inline Work Normalise(std::uint64_t m, int exponent, std::uint8_t sign) {
  if (m == 0) return Work{};
  const Normaliser& row = kNormalisers[64 - std::countl_zero(m)];
  const bool above = m >= row.threshold;
  exponent -= static_cast<int>(row.zeros) - (above ? 1 : 0);
  if (exponent <= 0) return Work{};
  return Work{m * (above ? row.scale_above : row.scale), exponent, sign};
}

// floor(2^60 10^n / b) for a divisor b of n digits: below 10 2^60 < 2^64.
constexpr std::uint64_t QuotientReciprocal(std::uint64_t b) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(kTen) << 60) / b);
}

// floor(a 10^n / b) as ScaledQuotient, from r = QuotientReciprocal(b), for
// 10^(n-1) <= b < 10^n and a < 10 b.  With Q = a 10^n / b, a r / 2^60 lies
// in (Q - a / 2^60, Q], less than 1 below Q as a < 2^60: its floor is the
// quotient or one less, and the remainder, below 2 b and so exact modulo
// 2^64, tells which.
constexpr std::uint64_t QuotientByReciprocal(std::uint64_t a, std::uint64_t b, std::uint64_t r) {
  const std::uint64_t estimate =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(a) * r) >> 60);
  const std::uint64_t remainder = a * kTen - estimate * b;
  return estimate + (remainder >= b ? 1 : 0);
}

// floor(a 10^n / b) for 0 < b and a < 10 b (the quotient then fits in 64
// bits): the n + 1 quotient digits of a long division.  A divisor known when
// compiling (a function's constant, as 2 pi is to SIN) takes a multiplication
// by its reciprocal instead of a hardware division.
[[gnu::always_inline]] inline std::uint64_t ScaledQuotient(std::uint64_t a, std::uint64_t b) {
  if (__builtin_constant_p(b) && b >= kLowest && b < kTen) {
    return QuotientByReciprocal(a, b, QuotientReciprocal(b));
  }
#if defined(__x86_64__)
  // One 128-by-64-bit division of the hardware.
  const unsigned __int128 dividend = static_cast<unsigned __int128>(a) * kTen;
  std::uint64_t high = static_cast<std::uint64_t>(dividend >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(dividend);
  asm("divq %[divisor]" : "+a"(low), "+d"(high) : [divisor] "rm"(b) : "cc");
  return low;
#else
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * kTen / b);
#endif
}

// floor((floor(a 10^n / b) + 5) / 10) for 10^(n-1) <= b < 10^n and a < 10 b:
// the n + 1 digits of the long division rounded on the last.  That is
// floor((a 10^n + 5 b) / (10 b)), as floor(y) + 5 = floor(y + 5) and
// floor(floor(z) / 10) = floor(z / 10) for z >= 0: one hardware division by
// 10 b (below 10^(n+1) < 2^64; the quotient, below 10^n + 1/2, fits), with
// no rounding step after it.  A divisor known when compiling keeps its
// reciprocal.
[[gnu::always_inline]] inline std::uint64_t RoundedQuotient(std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__)
  if (!__builtin_constant_p(b)) {
    // For 8 digits the dividend, below 10^17 + 5 10^8, fits one word.
    const unsigned __int128 dividend =
        kDigits <= 8 ? a * kTen + 5 * b : static_cast<unsigned __int128>(a) * kTen + 5 * b;
    std::uint64_t high = static_cast<std::uint64_t>(dividend >> 64);
    std::uint64_t low = static_cast<std::uint64_t>(dividend);
    asm("divq %[divisor]" : "+a"(low), "+d"(high) : [divisor] "rm"(10 * b) : "cc");
    return low;
  }
#endif
  return DivPow10(ScaledQuotient(a, b) + 5, 1);
}

}  // namespace tarn::number::work
