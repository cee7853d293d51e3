// Variants of the working-form operations for chains whose operand ranges
// are known (internal to number/).
//
// Each variant gives the bytes, and raises the errors, of the operation of
// work_arith.h it stands for, wherever its stated assumptions hold; a chain
// that cannot prove them for an operand takes the general operation.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/work.h"
#include "number/work_arith.h"

namespace tarn::number::work {

// ---- Branch-free forms, for SIN and COS ----
//
// In SIN's chain whether a product has a leading zero, which operand of a
// sum is the larger and which way a difference comes out are decided by the
// argument's digits, which follow no pattern a predictor can learn; each
// mispredicted branch costs more than the operation.  These forms of Add,
// Subtract, Multiply, Divide and Normalise take every such choice by a
// conditional move, and keep branches only for what the magnitudes decide
// (zero operands, overflow, underflow), which stays the same from one call
// to the next.

// cond ? a : b, without a branch.
[[gnu::always_inline]] inline std::uint64_t Select(bool cond, std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__)
  if (__builtin_constant_p(cond)) return cond ? a : b;
  asm("test %[c], %[c]\n\tcmovnz %[a], %[b]" : [b] "+r"(b) : [a] "rm"(a), [c] "r"(cond) : "cc");
  return b;
#else
  return b ^ ((a ^ b) & (std::uint64_t{0} - static_cast<std::uint64_t>(cond)));
#endif
}

// x < y ? a : b, without a branch (one comparison and one conditional move).
[[gnu::always_inline]] inline std::uint64_t SelectBelow(std::uint64_t x, std::uint64_t y,
                                                        std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__)
  asm("cmp %[y], %[x]\n\tcmovb %[a], %[b]"
      : [b] "+r"(b)
      : [a] "rm"(a), [x] "r"(x), [y] "rm"(y)
      : "cc");
  return b;
#else
  return Select(x < y, a, b);
#endif
}

[[gnu::always_inline]] inline int SelectInt(bool cond, int a, int b) {
  return static_cast<int>(static_cast<std::int64_t>(
      Select(cond, static_cast<std::uint64_t>(static_cast<std::int64_t>(a)),
             static_cast<std::uint64_t>(static_cast<std::int64_t>(b)))));
}

// floor(x / 10^k) for 1 <= k <= 19 and x < 2^63, by one multiplication (as
// DivPow10 in work.h, whose argument holds for every k with 10^k < 2^64).
inline constexpr auto kWideReciprocals = [] {
  std::array<Reciprocal, 20> table{};
  for (int k = 1; k <= 19; ++k) {
    const unsigned __int128 p = bcd::Pow10(k);
    const int s = 63 - std::countl_zero(static_cast<std::uint64_t>(p));
    const unsigned __int128 scaled = (static_cast<unsigned __int128>(1) << (64 + s)) / p;
    table[k] = {static_cast<std::uint64_t>(scaled) + 1, s};
  }
  return table;
}();
[[gnu::always_inline]] constexpr std::uint64_t DivideBy(std::uint64_t x, const Reciprocal& r) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * r.multiplier) >> 64) >>
         r.shift;
}
static_assert(DivideBy(9'999'999'999'999'999'999ULL / 2, kWideReciprocals[19]) == 0);
static_assert(DivideBy(1'000'000'000'000'000'000ULL * 5, kWideReciprocals[18]) == 5);

// Aligned (work_arith.h), the case d = 0 by a mask.
[[gnu::always_inline]] inline std::uint64_t FlatAligned(std::uint64_t x, int d) {
  return DivPow10(x, d) + (x & (std::uint64_t{0} - static_cast<std::uint64_t>(d == 0)));
}

// Normalise (work.h).
[[gnu::always_inline]] inline Work FlatNormalise(std::uint64_t m, int exponent, std::uint8_t sign) {
  if (m == 0) return Work{};
  const Normaliser& row = kNormalisers[64 - std::countl_zero(m)];
  const std::uint64_t scale = SelectBelow(m, row.threshold, row.scale, row.scale_above);
  exponent -= static_cast<int>(row.zeros) - (m >= row.threshold ? 1 : 0);
  if (exponent <= 0) return Work{};
  return Work{m * scale, exponent, sign};
}

// AddSigned (work_arith.h).
[[gnu::always_inline]] inline Work FlatAddSigned(const Work& a, std::uint8_t sign_a, const Work& b,
                                                 std::uint8_t sign_b) {
  if (b.IsZero()) return a.IsZero() ? Work{} : Work{a.m, a.e, sign_a};
  if (a.IsZero()) return Work{b.m, b.e, sign_b};
  const bool a_big = a.e >= b.e;
  const std::uint64_t big = Select(a_big, a.m, b.m);
  const std::uint64_t small = Select(a_big, b.m, a.m);
  const int gap = SelectInt(a_big, a.e - b.e, b.e - a.e);
  const int d = gap < kDigits + 1 ? gap : kDigits + 1;
  const int exponent = SelectInt(a_big, a.e, b.e);
  const auto sign = static_cast<std::uint8_t>(Select(a_big, sign_a, sign_b));

  const std::uint64_t shifted = FlatAligned(small, d);
  const std::uint64_t rounded = FlatAligned(small + kAlignHalves[d], d);

  if (sign_a == sign_b) {
    const std::uint64_t sum = big + shifted;
    const bool carry = sum >= kTen;
    const std::uint64_t m = Select(carry, DivPow10(sum + 5, 1), big + rounded);
    const int e = exponent + (carry ? 1 : 0);
    if (m == kTen) [[unlikely]]
      return RoundedUpToOne(e, sign);
    if (e > 255) machine::RaiseError(machine::err::kOverflow);
    return Work{m, e, sign};
  }
  // With the signs apart, a difference that comes out negative takes the
  // other operand's sign.
  const bool negative = big < shifted;
  const std::uint64_t difference = SelectBelow(big, shifted, shifted - big, big - rounded);
  return FlatNormalise(difference, exponent, static_cast<std::uint8_t>(sign ^ negative));
}
[[gnu::always_inline]] inline Work FlatSubtract(const Work& a, const Work& b) {
  return FlatAddSigned(a, a.sign, b, b.sign ^ 1);
}

// MultiplyWork<false> (work_arith.h).
template <typename B>
[[gnu::always_inline]] inline Work FlatMultiplyWork(const Work& a, const Work& b, const B& factor) {
  if (a.IsZero() || b.IsZero()) return Work{};
  int exponent = a.e + b.e - 128;
  if (exponent >= 257) machine::RaiseError(machine::err::kOverflow);
  if (exponent <= 0) return Work{};
  const std::uint8_t sign = a.sign ^ b.sign;
  constexpr std::uint64_t kPlace = bcd::Pow10(kDigits - kProductScaleDigits);
  constexpr std::uint64_t kPlaceAfterZero = kPlace / 10;
  constexpr int kPlaceDigits = kDigits - kProductScaleDigits;
  constexpr std::uint64_t kLeadingZeroBelow = bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  const std::uint64_t p = ScaledProduct(a.m, factor);
  const std::uint64_t with_digit = DivPow10(p + kPlace / 2, kPlaceDigits);
  const std::uint64_t after_zero = DivPow10(p + kPlaceAfterZero / 2, kPlaceDigits - 1);
  const std::uint64_t m = SelectBelow(p, kLeadingZeroBelow, after_zero, with_digit);
  exponent -= static_cast<int>(SelectBelow(p, kLeadingZeroBelow, 1, 0));
  if (exponent == 0) return Work{};
  if (m == kTen) [[unlikely]]
    return RoundedUpToOne(exponent, sign);
  if (exponent > 255) machine::RaiseError(machine::err::kOverflow);
  return Work{m, exponent, sign};
}
[[gnu::always_inline]] inline Work FlatMultiply(const Work& a, const Work& b) {
  return FlatMultiplyWork(a, b, b.m);
}

// FlatMultiply for nonzero operands whose exponents give a product exponent
// a.e + b.e - 128 in [2, 254]: the leading zero lowers it by at most one, so
// it can neither reach 0 nor pass 255, but for a rounding up to 1 (which
// keeps its check).
[[gnu::always_inline]] inline Work KnownMultiply(const Work& a, const Work& b) {
  constexpr std::uint64_t kPlace = bcd::Pow10(kDigits - kProductScaleDigits);
  constexpr std::uint64_t kPlaceAfterZero = kPlace / 10;
  constexpr int kPlaceDigits = kDigits - kProductScaleDigits;
  constexpr std::uint64_t kLeadingZeroBelow = bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  const std::uint8_t sign = a.sign ^ b.sign;
  const std::uint64_t p = ScaledProduct(a.m, b.m);
  const std::uint64_t with_digit = DivPow10(p + kPlace / 2, kPlaceDigits);
  const std::uint64_t after_zero = DivPow10(p + kPlaceAfterZero / 2, kPlaceDigits - 1);
  const std::uint64_t m = SelectBelow(p, kLeadingZeroBelow, after_zero, with_digit);
  const int exponent = a.e + b.e - 128 - static_cast<int>(SelectBelow(p, kLeadingZeroBelow, 1, 0));
  if (m == kTen) [[unlikely]]
    return RoundedUpToOne(exponent, sign);
  return Work{m, exponent, sign};
}

// Divide (work_arith.h).
[[gnu::always_inline]] inline Work FlatDivide(const Work& a, const Work& b) {
  if (b.IsZero()) machine::RaiseError(machine::err::kDivisionByZero);
  if (a.IsZero()) return Work{};
  int exponent = a.e - b.e + 129;
  if (exponent >= 256) machine::RaiseError(machine::err::kArgumentRange);
  if (exponent <= 0) return Work{};
  const bool shift = a.m < b.m;
  const std::uint64_t dividend = SelectBelow(a.m, b.m, a.m * 10, a.m);
  exponent -= shift ? 1 : 0;
  if (exponent == 0) return Work{};
  const std::uint64_t m = DivPow10(ScaledQuotient(dividend, b.m) + 5, 1);
  return Work{m, exponent, static_cast<std::uint8_t>(a.sign ^ b.sign)};
}

}  // namespace tarn::number::work
