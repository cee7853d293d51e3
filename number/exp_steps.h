// EXP's first steps in the working form (internal to number/): the product
// y = x log10(e) and its split into whole, tenths and rest, as one rounding
// of one integer where x's exponent fixes where the digits fall.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/elementary_constants.h"
#include "number/work_arith.h"
#include "number/work_known.h"

namespace tarn::number {

namespace steps {

template <typename T>
struct TenthsSplit {
  int whole;
  int tenths;
  T rest;
};

// |y| = whole + tenths / 10 + rest for y = x log10(e), rest < 0.1.
template <typename T>
struct ExponentSplit {
  bool negative;  // y < 0
  int whole;
  int tenths;
  T rest;
};

}  // namespace steps

namespace work {

// As steps::SplitTenths: with k = e - 128 whole digits, the digits of y.m
// below the whole ones are f = y.m mod 10^(n-k); the tenths digit is f's
// first, f / 10^(n-k-1), 0 when f has fewer digits; what is left of f after
// it is g = f mod 10^(n-k-1), and the rest is g normalised at y's exponent
// (as FractionDigits then ClearFirstDigit give it: g moved up by the k
// places of the whole digits, then normalised at exponent 128).
// REQUIRES: e <= 130.
inline steps::TenthsSplit<Work> SplitTenths(const Work& y) {
  if (y.e < 128) return {0, 0, y};
  const int k = y.e - 128;
  // q = floor(y.m / 10^(n-k-1)) holds the whole digits and the tenths digit
  // together: g waits on this one division only, and whole = q / 10 and
  // tenths = q mod 10 come beside it.
  const std::uint64_t q = DivPow10(y.m, kDigits - k - 1);
  const std::uint64_t g = y.m - q * kPowersOfTen[kDigits - k - 1];
  const std::uint64_t whole = DivPow10(q, 1);
  return {static_cast<int>(whole), static_cast<int>(q - whole * 10), Normalise(g, y.e, y.sign)};
}

// The split by the general operations: y = Multiply(x, log10 e), error 5 for
// |y| >= 100, then SplitTenths.
inline steps::ExponentSplit<Work> SplitExponentInSteps(const Work& x) {
  constexpr Work kLog10E = FromDecimal(constants::kLog10E);
  const Work y = Multiply(x, kLog10E);
  if (y.e >= 131) machine::RaiseError(machine::err::kArgumentRange);
  const auto [whole, tenths, rest] = SplitTenths(Abs(y));
  return {y.sign != 0, whole, tenths, rest};
}

// For x of exponent 128 + j, j = -126..3 (x.e 2..131), the same parts from
// the scaled product P = ScaledProduct(x.m, L) of the mantissas (L of
// log10 e) by fewer steps.
//
// Multiply: L's exponent is 128, so y's exponent is E = 128 + j with a
// leading digit, and E - 1 with a leading zero (P below 10^(2n-1-S), S =
// kProductScaleDigits), where the mantissa is m = floor((P + a) / A') with
// A' = A = 10^(n-S) and a = A/2, or A' = A/10 and a = A/20.  E stays in
// [1, 131]: no overflow, no vanishing.  A rounding up to 10^n comes only
// after a leading zero (with a leading digit m stays below 0.44 10^n), and
// makes y 0.1 at E + 1.
//
// j >= 0, the split of y: k = E - 128 whole digits, q = floor(m /
// 10^(n-k-1)) (the whole digits and the tenths digit), g = m - q 10^(n-k-1).
// As floor(floor(v / A') / B) = floor(v / (A' B)) for integers, q =
// floor((P + a) / D) with D = A' 10^(n-k-1), and D = A 10^(n-j-1) either way
// (a leading zero makes A' and k each a tenth / one less): q comes straight
// from P + a, beside m, by one division fixed by j.  The rest is g at
// exponent E normalised, or the same t = g 10^(k+1) = m 10^(k+1) - q 10^n
// (below 10^n) normalised at exponent 127; t's two products run side by
// side.  (For k = -1, E = 127: q is 0 and t is m, the rest y itself, as the
// split leaves y below 0.1.)  A rounding up to 10^n, y = 0.1 at E + 1, splits
// into whole 10^k and tenths 0, or tenths 1 for E + 1 = 128, and rest 0;
// here q = 10^(k+1) and t = 0, the same parts.
//
// j < 0: y is below 0.0434 and is the rest itself, m at exponent E; a
// rounding up to 10^n, from E <= 126, makes it 0.1 at E + 1.
//
// Error 5 for |y| >= 100: y's exponent E >= 131 gives q >= 10^(n-1) /
// 10^(n-4) = 1000, and the rounding up from E = 130 gives q = 1000; any
// smaller y has q below 1000.  So q >= 1000 is the error.
//
// Dividends: P + a < 10^(2n-S) + A, below 2^63 for both widths, so the
// divisions by 10^(n-S) or 10^(n-S-1) are DivPow10's and the one by D
// (up to 10^(2n-S-1)) one of kWideReciprocals; m 10^(k+1) <= 10^(n+4).
struct ExpSplitRow {
  Reciprocal whole_digits;   // 1 / D
  std::uint64_t past_digit;  // 10^(j+1): t's factor after a leading digit
  std::uint64_t past_zero;   // 10^j: after a leading zero
};
inline constexpr int kExpPlaceDigits = kDigits - kProductScaleDigits;
inline constexpr auto kExpSplitRows = [] {
  std::array<ExpSplitRow, 4> rows{};
  for (int j = 0; j < 4; ++j) {
    rows[static_cast<std::size_t>(j)] = {
        kWideReciprocals[static_cast<std::size_t>(kExpPlaceDigits + kDigits - j - 1)],
        bcd::Pow10(j + 1), bcd::Pow10(j)};
  }
  return rows;
}();

// The rest t (below 10^n) at exponent 127 normalised: most t keep their
// first digit or lack one, and the rest (below 10^(n-2), zero among them)
// take Normalise.
[[gnu::always_inline]] inline Work RestAt127(std::uint64_t t) {
  if (t < kLowest / 10) [[unlikely]]
    return Normalise(t, 127, 0);
  const bool below = t < kLowest;
  return Work{Select(below, t * 10, t), 127 - static_cast<int>(below), 0};
}

[[gnu::always_inline]] inline steps::ExponentSplit<Work> SplitExponent(const Work& x) {
  constexpr Work kLog10E = FromDecimal(constants::kLog10E);
  // Zero, |x| below 10^-127 and |x| of 1000 or more take the general steps.
  if (x.e < 2 || x.e > 131) [[unlikely]]
    return SplitExponentInSteps(x);
  const bool negative = x.sign != 0;
  const std::uint64_t p = ScaledProduct(x.m, kLog10E.m);
  const bool zero = p < bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  constexpr Reciprocal kByPlace = kReciprocals[kExpPlaceDigits];
  constexpr Reciprocal kByPlaceAfterZero = kReciprocals[kExpPlaceDigits - 1];
  const std::uint64_t v =
      p + Select(zero, kPowersOfTen[kExpPlaceDigits - 1] / 2, kPowersOfTen[kExpPlaceDigits] / 2);
  // 1 / A' by the leading digit, taken by conditional moves.
  const Reciprocal by{Select(zero, kByPlaceAfterZero.multiplier, kByPlace.multiplier),
                      kByPlace.shift - (zero ? kByPlace.shift - kByPlaceAfterZero.shift : 0)};
  const std::uint64_t m = DivideBy(v, by);
  if (x.e < 128) {
    const int e = x.e - static_cast<int>(zero);
    if (m == kTen) [[unlikely]]
      return {negative, 0, 0, Work{kLowest, e + 1, 0}};
    return {negative, 0, 0, Work{m, e, 0}};
  }
  const ExpSplitRow& row = kExpSplitRows[static_cast<std::size_t>(x.e - 128)];
  const std::uint64_t q = DivideBy(v, row.whole_digits);
  const std::uint64_t t = m * Select(zero, row.past_zero, row.past_digit) - q * kTen;
  if (q >= 1000) machine::RaiseError(machine::err::kArgumentRange);
  const std::uint64_t whole = DivPow10(q, 1);
  return {negative, static_cast<int>(whole), static_cast<int>(q - whole * 10), RestAt127(t)};
}

}  // namespace work
}  // namespace tarn::number
