// Variants of the working-form operations for chains whose operand ranges
// are known (internal to number/).
//
// Each variant gives the bytes of the operation of work.h or work_arith.h it
// stands for, wherever its stated assumptions hold; a chain that cannot
// prove them for an operand takes the general operation.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/elementary_constants.h"
#include "number/work.h"
#include "number/work_arith.h"

namespace tarn::number::work {

// ---- SIN and COS ----
//
// In SIN's chain whether a product has a leading zero, which way a
// difference comes out and whether t is below 1/2 are decided by the
// argument's digits, which follow no pattern a predictor can learn; each
// mispredicted branch costs more than the operation.  These forms take every
// such choice by a conditional move, and keep branches only for what the
// magnitudes decide (zero operands, the bounds of a shortened step), which
// stays the same from one call to the next.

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

// ScaledQuotient(a, b) = floor(a 10^n / b) for a constant n-digit b and
// a < 10 b, by one multiplication and no correction.  With the smallest k
// for which 10 b^2 <= 2^k and r = ceil(2^k 10^n / b), a r / 2^k exceeds
// a 10^n / b by less than a / 2^k < 10 b / 2^k <= 1 / b, while a 10^n / b,
// a multiple of 1 / b, lies at least 1 / b below the next integer: both have
// the same floor.  (For k >= 64, r's high word times a and the high word of
// a times r's low word, then the shift by k - 64.)
template <std::uint64_t kDivisor>
struct ExactQuotient {
  static_assert(kDivisor >= kLowest && kDivisor < kTen);
  static constexpr unsigned __int128 kTenB2 =
      static_cast<unsigned __int128>(kDivisor) * kDivisor * 10;
  static constexpr int kShift = [] {
    int k = 0;
    while ((static_cast<unsigned __int128>(1) << k) < kTenB2) ++k;
    return k;
  }();
  static constexpr unsigned __int128 kReciprocal =
      ((static_cast<unsigned __int128>(kTen) << kShift) + kDivisor - 1) / kDivisor;
  static constexpr auto kHigh = static_cast<std::uint64_t>(kReciprocal >> 64);
  static constexpr auto kLow = static_cast<std::uint64_t>(kReciprocal);
  // The shifted 128-bit value fits (2^k 10^n < 2^128), and for k >= 64 the
  // sum a r_high + high(a r_low) stays below 2^64 for every a < 10 b.
  static_assert(((static_cast<unsigned __int128>(kTen) << kShift) >> kShift) == kTen);
  static_assert(kShift < 64 ? kHigh == 0
                            : static_cast<unsigned __int128>(10 * kDivisor) * (kHigh + 1) <
                                  (static_cast<unsigned __int128>(1) << 64));

  [[gnu::always_inline]] static std::uint64_t Of(std::uint64_t a) {
    if constexpr (kShift >= 64) {
      return (a * kHigh + HighProduct(a, kLow)) >> (kShift - 64);
    } else {
      return static_cast<std::uint64_t>((static_cast<unsigned __int128>(a) * kLow) >> kShift);
    }
  }
};

// Normalise (work.h), the choice of scale by a conditional move.
[[gnu::always_inline]] inline Work FlatNormalise(std::uint64_t m, int exponent, std::uint8_t sign) {
  if (m == 0) return Work{};
  const Normaliser& row = kNormalisers[64 - std::countl_zero(m)];
  const std::uint64_t scale = SelectBelow(m, row.threshold, row.scale, row.scale_above);
  exponent -= static_cast<int>(row.zeros) - (m >= row.threshold ? 1 : 0);
  if (exponent <= 0) return Work{};
  return Work{m * scale, exponent, sign};
}

// Multiply (work_arith.h) for nonzero operands whose exponents give a
// product exponent a.e + b.e - 128 in [2, 254]: the leading zero lowers it
// by at most one, so it can neither reach 0 nor pass 255, but for a rounding
// up to 1 (which keeps its check).  The leading zero is taken by conditional
// moves.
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

// KnownMultiply(a, a), for 12 digits by one hardware division of the exact
// square.  KnownMultiply keeps floor((p + A/2) / A) of the scaled product
// p = floor(a^2 / 10^(scale digits)), A = 10^(n - scale digits), or
// floor((p + A/20) / (A/10)) after a leading zero (p below
// 10^(2n-1-scale digits), that is a^2 < 10^(2n-1)); as
// floor((floor(y) + c) / m) = floor((y + c) / m) for whole c and m, these are
// floor((a^2 + 10^n / 2) / 10^n) and floor((a^2 + 10^(n-1) / 2) / 10^(n-1)),
// whose quotients (below 10^(n+1)) fit the division's word.  For 8 digits the
// product is one word and KnownMultiply's multiplications by reciprocals are
// quicker.
inline constexpr std::uint64_t kSquareZeroBelow = [] {
  // The smallest a with a^2 >= 10^(2n-1).
  const auto limit = static_cast<unsigned __int128>(kTen) * kLowest;
  std::uint64_t low = 0;
  std::uint64_t high = kTen;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    if (static_cast<unsigned __int128>(mid) * mid >= limit) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}();
[[gnu::always_inline]] inline Work KnownSquare(const Work& a) {
#if defined(__x86_64__)
  if constexpr (kDigits > 8) {
    const bool leading_zero = a.m < kSquareZeroBelow;
    const std::uint64_t divisor = Select(leading_zero, kLowest, kTen);
    const unsigned __int128 dividend =
        static_cast<unsigned __int128>(a.m) * a.m + Select(leading_zero, kLowest / 2, kTen / 2);
    std::uint64_t high = static_cast<std::uint64_t>(dividend >> 64);
    std::uint64_t low = static_cast<std::uint64_t>(dividend);
    asm("divq %[divisor]" : "+a"(low), "+d"(high) : [divisor] "rm"(divisor) : "cc");
    const int exponent = 2 * a.e - 128 - (leading_zero ? 1 : 0);
    if (low == kTen) [[unlikely]]
      return RoundedUpToOne(exponent, 0);
    return Work{low, exponent, 0};
  }
#endif
  return KnownMultiply(a, a);
}

// KnownMultiply(a, b) for b prepared as a factor, delivered in the stored
// form: ToDecimal of it, with the product's rounding and the conversion's
// cut into digit groups as one.  KnownMultiply keeps floor((p + A/2) / A) of
// the scaled product p (A = 10^(n - scale digits)), or after a leading zero
// floor((p + A/20) / (A/10)) = floor((10 p + A/2) / A); either is
// floor(q / A) for q = p or 10 p, plus A/2, which ScaledToNumber cuts into
// the same digits as the mantissa itself.  (q < 10^(2n - scale digits) + A/2
// stays within 64 bits; a q of 10^n A or more is the rounding up to 1.)
[[gnu::always_inline]] inline DecimalNumber KnownProductNumber(const Work& a, const Factor& b) {
  constexpr int kPlaceDigits = kDigits - kProductScaleDigits;
  constexpr std::uint64_t kPlace = bcd::Pow10(kPlaceDigits);
  constexpr std::uint64_t kLeadingZeroBelow = bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  const std::uint8_t sign = a.sign ^ b.w.sign;
  const std::uint64_t p = ScaledProduct(a.m, b);
  const std::uint64_t q = SelectBelow(p, kLeadingZeroBelow, 10 * p, p) + kPlace / 2;
  const int exponent =
      a.e + b.w.e - 128 - static_cast<int>(SelectBelow(p, kLeadingZeroBelow, 1, 0));
  if (q >= kTen * kPlace) [[unlikely]]
    return ToDecimal(RoundedUpToOne(exponent, sign));
  return bcd::ScaledToNumber<kPlaceDigits>(q, sign, static_cast<std::uint8_t>(exponent));
}

// ---- LOG and EXP: the head of the logarithm and the series of positive
// terms.

// c + p for a term p >= 0 (zero allowed) with p.e < c.e and c > 0, where the
// exact sum stays below the top of c's decade by more than a unit of c's last
// place (no carry out of c's first digit, and no rounding up to it).
// AddSigned then takes c as the larger operand (its exponent is the greater),
// aligns p by d = c.e - p.e >= 1 places, rounded half up on the first digit
// shifted out, finds no carry, and keeps c's exponent and sign: the sum below.
// A zero p has e = 0, so d is n + 1 and its alignment gives 0, as AddSigned's
// zero test gives c itself.
[[gnu::always_inline]] inline Work AddBelow(const Work& p, const Work& c) {
  const int d = std::min(c.e - p.e, kDigits + 1);
  return Work{c.m + DivPow10(p.m + kAlignHalves[d], d), c.e, c.sign};
}

// A PositiveSeries (elementary_steps.h) c0 s^m + ... + c_last by Horner's
// rule, for coefficients c0, c1, ... > 0 whose exponents never fall from one
// to the next, and 2 <= s.e <= 127.  Each step is q = c_{k+1} + q s (q = c0
// first), a product rounded to n digits and then aligned to c_{k+1}'s
// exponent and rounded again; the two roundings are taken as one division
// by a power of ten.
//
// The product: with P the scaled product of the mantissas (ScaledProduct),
// MultiplyWork gives floor((P + A/2) / A) at exponent E = ek + es - 128, or
// at E - 1 with A a tenth as large when P has a leading zero, where A is
// 10^(n - kProductScaleDigits).  E lies in [2, 128]: no zero operand, no
// overflow, no underflow.  The sum: AddBelow aligns that mantissa m by
// d = min(e_{k+1} - E, n + 1) places, d >= 1 as the exponents never fall
// and es <= 127, as floor((m + 10^d / 2) / 10^d) (0 for d = n + 1).  As
// floor((floor(y / A) + h) / B) = floor((y + h A) / (A B)) for integers, the
// two are floor((P + A/2 + 10^j / 2) / 10^j) with j = log10(A 10^d): the
// same j = n - kProductScaleDigits + min(e_{k+1} - ek + 128 - es, n + 1)
// with a leading zero or without (A a tenth, d one more), but where d is cut
// at n + 1, and there both give 0 (P is then below a tenth of 10^j).  A
// product rounded up to 10^n (0.1 at E + 1 in MultiplyWork) gives the same
// aligned value either way.  With the addend below 10^19 / 2 + 10^6 and
// P < 10^18, the dividend stays below 2^63, and the division by 10^j is a
// multiplication by its reciprocal (kWideReciprocals above) as DivPow10
// proves it, up to j = 19.

// The rounding of a step by its j.
struct SeriesRounding {
  std::uint64_t multiplier;
  int shift;
  std::uint64_t addend_digit;  // A/2 + 10^j/2 for a product with a leading digit
  std::uint64_t addend_zero;   // the same with A a tenth as large
};
inline constexpr int kSeriesPlaceDigits = kDigits - kProductScaleDigits;
[[gnu::always_inline]] inline SeriesRounding SeriesRoundingFor(int coefficient_step, int es) {
  const int j = kSeriesPlaceDigits + std::min(coefficient_step + 128 - es, kDigits + 1);
  const Reciprocal& r = kWideReciprocals[static_cast<std::size_t>(j)];
  const std::uint64_t half = kPowersOfTen[static_cast<std::size_t>(j)] / 2;
  return {r.multiplier, r.shift, bcd::Pow10(kSeriesPlaceDigits) / 2 + half,
          bcd::Pow10(kSeriesPlaceDigits - 1) / 2 + half};
}
[[gnu::always_inline]] inline std::uint64_t SeriesStep(std::uint64_t p, const SeriesRounding& r) {
  constexpr std::uint64_t kLeadingZeroBelow = bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  // Both sums, then the choice: the comparison runs beside the additions.
  const std::uint64_t with_zero = p + r.addend_zero;
  const std::uint64_t with_digit = p + r.addend_digit;
  const std::uint64_t x = p < kLeadingZeroBelow ? with_zero : with_digit;
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * r.multiplier) >> 64) >>
         r.shift;
}

[[gnu::always_inline]] inline bool TermsInRange(const Work& s) {
  return s.e >= 2 && s.e <= 127;
}

template <std::size_t N, std::size_t... K>
[[gnu::always_inline]] inline Work SeriesStepsInRange(const std::array<Work, N>& c, const Work& s,
                                                      std::index_sequence<K...>) {
  // The exponent of the next coefficient is that of the last or one more.
  const SeriesRounding same = SeriesRoundingFor(0, s.e);
  const SeriesRounding up = SeriesRoundingFor(1, s.e);
  const Factor factor = MakeFactor(s);
  std::uint64_t q = SeriesStep(ScaledProduct(s.m, c[0].m), c[1].e == c[0].e ? same : up) + c[1].m;
  ((q = SeriesStep(ScaledProduct(q, factor), c[K + 2].e == c[K + 1].e ? same : up) + c[K + 2].m),
   ...);
  return Work{q, c[N - 1].e, 0};
}
// REQUIRES: TermsInRange(s), c as above, and each sum below the top of its
// coefficient's decade by more than a unit of its last place (the series'
// bounds, elementary_steps.h).
template <std::size_t N>
[[gnu::always_inline]] inline Work SeriesInRange(const std::array<Work, N>& c, const Work& s) {
  return SeriesStepsInRange(c, s, std::make_index_sequence<N - 2>{});
}

// a b as MultiplyShortProduct rounds it, with no branch on the product's
// digits (EXP's last product, whose leading zero and rounding digit vary
// from one argument to the next).  With P the scaled product and k = n -
// kProductScaleDigits its places below the result's last: a product with a
// leading digit rounds to floor((P + 10^k / 2) / 10^k); one with a leading
// zero takes floor(P / 10^k) 10 (P cut to a multiple of 10^k) when
// c = P mod 10^(k-1) is below half of 10^(k-1), else
// floor((P + 10^(k-1) / 2) / 10^(k-1)).  That last one is q or q + 1 for
// q = floor(P / 10^(k-1)), q + 1 just when c reaches the half, so both the
// test and the rounded value come from AlignedBoth's one multiplication, and
// the cut value from its own beside it: none waits on another.  Operands
// that are zero, or whose ea + eb - 128 lies outside [2, 254] (where the
// product may overflow or vanish), take MultiplyShortProduct's own steps.
template <typename B>
[[gnu::always_inline]] inline Work MultiplyShortWithoutBranches(const Work& a, const Work& b,
                                                                const B& factor) {
  int exponent = a.e + b.e - 128;
  if (a.IsZero() || b.IsZero() || exponent < 2 || exponent > 254) [[unlikely]]
    return MultiplyWork<true>(a, b, factor);
  constexpr int kPlaceDigits = kDigits - kProductScaleDigits;
  constexpr std::uint64_t kPlace = bcd::Pow10(kPlaceDigits);
  static_assert(kPlaceDigits >= 2);                    // 10^(k-1) even, as AlignedBoth takes it
  const std::uint64_t p = ScaledProduct(a.m, factor);  // 0 < p < 10^(2n-S) < 2^63
  const bool zero = p < bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  const std::uint64_t with_digit = DivPow10(p + kPlace / 2, kPlaceDigits);
  const std::uint64_t cut = DivPow10(p, kPlaceDigits) * 10;
  const auto [q, rounded] = AlignedBoth(p, kPlaceDigits - 1);
  const std::uint64_t after_zero = Select(rounded != q, rounded, cut);
  const std::uint64_t m = Select(zero, after_zero, with_digit);
  exponent -= static_cast<int>(zero);
  const auto sign = static_cast<std::uint8_t>(a.sign ^ b.sign);
  if (m == kTen) [[unlikely]]
    return RoundedUpToOne(exponent, sign);
  return Work{m, exponent, sign};
}
[[gnu::always_inline]] inline Work MultiplyShortWithoutBranches(const Work& a, const Factor& b) {
  return MultiplyShortWithoutBranches(a, b.w, b);
}
[[gnu::always_inline]] inline Work MultiplyShortWithoutBranches(const Work& a, const Work& b) {
  return MultiplyShortWithoutBranches(a, b, b.m);
}

// LOG's first steps after the mantissa m (exponent 128, first digit 1..9) is
// taken alone: w = m k, by the scale factor k of the row, its first digit d,
// r = w - 0.d normalised, and 2a + r for a = 0.d.
struct LogSplit {
  int d;
  Work r;            // w - 0.d
  Work denominator;  // 2 (0.d) + r
};
// The general operations give exactly these values:
// - w = m k: m.m k lies in [5 10^(n-1), 10^n) for each row (first digit 1
//   times 5, 2 times 3, 3 or 4 times 2, 5 and more times 1), so the product
//   of the mantissas has a leading zero and no digit beyond the n kept: it is
//   exact at exponent 128 + 129 - 128 - 1, and its first digit d is 5..9 (the
//   clamp of the steps changes nothing).
// - 0.d + 0.d = 2d 10^(n-1) at exponent 128 carries (2d >= 10) into
//   2d 10^(n-2) at exponent 129 (the digit shifted out is 0).
// - 2a + r: with r = r0 10^z normalised from r0 = w.m - d 10^(n-1) > 0 at
//   exponent 128 - z, the alignment by 1 + z places rounds to
//   floor((r0 10^z + 5 10^z) / 10^(1+z)) = floor((r0 + 5) / 10), and the sum
//   stays below 1.9 10^(n-1) + 10^(n-2) (no carry).  A zero r (w = 0.d) adds
//   nothing, and floor(5 / 10) is 0.
// REQUIRES: m.e == 128, m.m a plain mantissa; row 0..4 by m's first digit.
// The factor k of m's row comes from comparisons on m (1, and 1 more below
// 0.5, 1 more below 0.3, 2 more below 0.2), which the product waits on less
// than on the row's first digit and a table.
inline LogSplit SplitLogScaled(const Work& m, std::size_t /*row*/) {
  const std::uint64_t k = 1 + std::uint64_t{m.m < 5 * kLowest} + std::uint64_t{m.m < 3 * kLowest} +
                          2 * std::uint64_t{m.m < 2 * kLowest};
  const std::uint64_t w = m.m * k;
  const std::uint64_t d = DivPow10(w, kDigits - 1);
  const std::uint64_t r0 = w - d * kLowest;
  return {static_cast<int>(d), Normalise(r0, 128, 0),
          Work{2 * d * (kLowest / 10) + DivPow10(r0 + 5, 1), 129, 0}};
}

// ---- LOG's sum after the series.

// (e - 128) ln 10 as ExponentLogarithm (elementary_steps.h) gives it, for
// g = |e - 128| = 0..127: FromWord(g) times ln 10 by Multiply's rounding,
// written out for the compiler (the scaled product of the mantissas, the
// leading zero, rounding half up at the last place, a round-up to 10^n taken
// as 0.1 of the next exponent).  The product cannot overflow; its sign is
// that of e - 128.
inline constexpr auto kExponentLogarithms = [] {
  std::array<Work, 128> table{};
  const Work ln10 = FromDecimal(constants::kLn10);
  for (int g = 1; g < 128; ++g) {
    const int digits = g < 10 ? 1 : g < 100 ? 2 : 3;
    const auto a = static_cast<std::uint64_t>(g) * bcd::Pow10(kDigits - digits);
    const auto p = static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * ln10.m /
                                              bcd::Pow10(kProductScaleDigits));
    const bool zero = p < bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
    const std::uint64_t place = bcd::Pow10(kDigits - kProductScaleDigits - (zero ? 1 : 0));
    std::uint64_t m = (p + place / 2) / place;
    int e = 128 + digits + ln10.e - 128 - (zero ? 1 : 0);
    if (m == kTen) {
      m = kLowest;
      ++e;
    }
    table[static_cast<std::size_t>(g)] = Work{m, e, 0};
  }
  return table;
}();
inline Work ExponentLogarithm(int e, std::type_identity<Work>) {
  const Work& row = kExponentLogarithms[static_cast<std::size_t>(e >= 128 ? e - 128 : 128 - e)];
  return Work{row.m, row.e, static_cast<std::uint8_t>(e < 128 ? 1 : 0)};
}

// The sum p + ln(d / 10) - ln k + g of LogSumSteps (elementary_steps.h),
// p = t series, for t from LOG's head (t.e in [128 - n, 127], as t < 0.1
// and r has at most n - 1 leading zeros) other than zero, and not d = 9
// with t >= 0.05.  The general operations give exactly these values:
// - p + ln(d / 10): ln(d / 10) is negative at exponent 128, with mantissa L.
//   The product P of the mantissas (series at exponent 129) takes exponent
//   t.e + 1, one less with a leading zero.  Below exponent 128, p is aligned
//   by d' >= 1 places to L's, and as for SeriesStep the product's rounding
//   and the alignment's are one: V = floor((P + A/2 + 10^j/2) / 10^j), with
//   A = 10^(n - kProductScaleDigits) (a tenth as large after a leading zero)
//   and j = log10(A) + 127 - t.e either way (0 for d' = n + 1, where P is
//   below a tenth of 10^j).  At exponent 128 (t.e = 127, no leading zero)
//   nothing is aligned: V is the product rounded, floor((P + A/2) / A).  V
//   is below L: below exponent 128 V <= 10^(n-1) < L; at 128 p < 0.201
//   (series < 2.007, t < 0.1), below every L but ln 0.9's 0.1054, and for
//   d = 9 t < 0.05 keeps p below 0.1004.  So the sum is -(L - V) exactly, at
//   exponent 128: U = L - V > 0, normalised when below 10^(n-1).
// - minus ln k (ln 5 and ln 3 at exponent 129, ln 2 at 128, 0 for k = 1):
//   both negative, so the magnitudes add.  At 129, -U (normalised at
//   128 - z) is aligned by 1 + z places to floor((U 10^z + 5 10^z) /
//   10^(1+z)) = floor((U + 5) / 10), and ln k + that stays below 10^n.  At
//   128 the alignment of either operand to the other's exponent is exact,
//   and ln 2 + U carries (>= 10^n) into floor((ln 2 + U + 5) / 10) at 129.
//   For k = 1 the sum is the normalised -U itself.  With X = U + c_k, c_k =
//   10 ln k for ln 5 and ln 3, ln 2 for ln 2 and 0 for k = 1, and
//   c = [X >= 10^n] (always for ln 5 and ln 3), that is -S with
//   S = floor((X + 5) / 10) at 129 for c = 1, X at 128 (normalised) for
//   c = 0.
// - plus g = (e - 128) ln 10, for e = 128 zero (the sum is -S); else at an
//   exponent G in 129..131 (ln 10 <= |g| <= 127 ln 10).  S is aligned to G
//   by d2 = G - 129 places from 129 or d2 + 1 from 128 (from an
//   unnormalised X as from its normalised form: its digits stand at the
//   same places), and as above the roundings are one: the aligned S is
//   floor((X + 5c) / 10^(d2+1)), rounded half up floor((X + 5c + 5 10^d2) /
//   10^(d2+1)) for d2 >= 1 and floor((X + 5) / 10) for d2 = 0.  The sum is
//   then AddSigned's with g the first operand: the difference for g > 0
//   (S the larger only for d2 = 0), the sum with its carry for g < 0.
struct LogSumRounding {
  std::uint64_t multiplier;
  int shift;
  std::uint64_t addend_digit;  // for a product with a leading digit
  std::uint64_t addend_zero;   // for one with a leading zero
};
inline constexpr auto kLogSumRoundings = [] {
  std::array<LogSumRounding, kDigits + 1> table{};
  for (int i = 0; i <= kDigits; ++i) {  // i = 127 - t.e
    const int j = kSeriesPlaceDigits + i;
    const Reciprocal& r = kWideReciprocals[static_cast<std::size_t>(j)];
    const std::uint64_t half = bcd::Pow10(j) / 2;
    table[static_cast<std::size_t>(i)] = {r.multiplier, r.shift,
                                          bcd::Pow10(kSeriesPlaceDigits) / 2 + (i == 0 ? 0 : half),
                                          bcd::Pow10(kSeriesPlaceDigits - 1) / 2 + half};
  }
  return table;
}();
// The dividends stay below 2^63, as DivideBy requires.
static_assert(bcd::Pow10(2 * kDigits - kProductScaleDigits) +
                  kLogSumRoundings[kDigits].addend_zero <
              (std::uint64_t{1} << 63));

template <std::size_t N>
constexpr std::array<std::uint64_t, N> MantissasOf(const std::array<DecimalNumber, N>& c) {
  std::array<std::uint64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = FromDecimal(c[i]).m;
  return out;
}
inline constexpr auto kLogOfTenthsMantissas = MantissasOf(constants::kLogOfTenths);
inline constexpr auto kLogOfScaleMantissas = MantissasOf(constants::kLogOfScale);
static_assert(FromDecimal(constants::kLogOfScale[0]).e == 129 &&
              FromDecimal(constants::kLogOfScale[1]).e == 129 &&
              FromDecimal(constants::kLogOfScale[2]).e == 128 &&
              FromDecimal(constants::kLogOfScale[3]).e == 128 &&
              constants::kLogOfScale[4].IsZero());
static_assert([] {
  for (const DecimalNumber& c : constants::kLogOfTenths) {
    if (FromDecimal(c).e != 128 || c.Sign() != 1 || FromDecimal(c).m <= 105 * (kLowest / 100))
      return false;
  }
  return true;
}());

// 10 ln 5, 10 ln 3, ln 2, ln 2 and 0: c_k above.
inline constexpr std::array<std::uint64_t, 5> kLogOfScaleAligned = {
    10 * kLogOfScaleMantissas[0], 10 * kLogOfScaleMantissas[1], kLogOfScaleMantissas[2],
    kLogOfScaleMantissas[3], 0};
// The alignment of S to g's exponent by d2 = 0, 1, 2.
struct LogSumAlignment {
  std::uint64_t multiplier;  // of kReciprocals[d2 + 1]
  int shift;
  std::uint64_t rounding;        // 5 10^d2 (5 for d2 = 0)
  std::uint64_t carry_rounding;  // 5 more for c = 1 (none for d2 = 0)
};
inline constexpr auto kLogSumAlignments = [] {
  std::array<LogSumAlignment, 3> table{};
  for (int d2 = 0; d2 < 3; ++d2) {
    const Reciprocal& r = kReciprocals[static_cast<std::size_t>(d2 + 1)];
    table[static_cast<std::size_t>(d2)] = {r.multiplier, r.shift, 5 * bcd::Pow10(d2),
                                           d2 == 0 ? 0u : 5u};
  }
  return table;
}();
static_assert(kExponentLogarithms[1].e == 129 && kExponentLogarithms[127].e == 131);

inline bool LogSumInRange(const Work& t, int d) {
  return !t.IsZero() && t.e >= 128 - kDigits && t.e <= 127 &&
         (d != 9 || t.e < 127 || t.m < 5 * kLowest);
}

// REQUIRES: LogSumInRange(t, d); series, d and row as LOG's steps give them.
inline Work KnownLogSum(const Work& series, const Work& t, int d, std::size_t row, const Work& g) {
  constexpr std::uint64_t kLeadingZeroBelow = bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  const LogSumRounding& rounding = kLogSumRoundings[static_cast<std::size_t>(127 - t.e)];
  const std::uint64_t p = ScaledProduct(series.m, MakeFactor(t));
  const std::uint64_t addend = p < kLeadingZeroBelow ? rounding.addend_zero : rounding.addend_digit;
  const std::uint64_t v = DivideBy(p + addend, Reciprocal{rounding.multiplier, rounding.shift});
  const std::uint64_t u = kLogOfTenthsMantissas[static_cast<std::size_t>(d - 5)] - v;

  const std::uint64_t x = u + kLogOfScaleAligned[row];
  const bool carry = x >= kTen;
  if (g.IsZero()) {
    const std::uint64_t m = Select(carry, DivPow10(x + 5, 1), x);
    if (m < kLowest) [[unlikely]]
      return Normalise(m, 128, 1);
    return Work{m, 128 + static_cast<int>(carry), 1};
  }
  const LogSumAlignment& alignment = kLogSumAlignments[static_cast<std::size_t>(g.e - 129)];
  const Reciprocal by{alignment.multiplier, alignment.shift};
  const std::uint64_t shifted = DivideBy(x + Select(carry, 5, 0), by);
  const std::uint64_t rounded =
      DivideBy(x + alignment.rounding + Select(carry, alignment.carry_rounding, 0), by);
  if (g.sign == 0) {
    const bool negative = g.m < shifted;
    const std::uint64_t difference = Select(negative, shifted - g.m, g.m - rounded);
    const auto sign = static_cast<std::uint8_t>(negative ? 1 : 0);
    if (difference < kLowest) [[unlikely]]
      return Normalise(difference, g.e, sign);
    return Work{difference, g.e, sign};
  }
  const std::uint64_t sum = g.m + shifted;
  const bool sum_carry = sum >= kTen;
  const std::uint64_t m = Select(sum_carry, DivPow10(sum + 5, 1), g.m + rounded);
  const int e = g.e + static_cast<int>(sum_carry);
  if (m == kTen) [[unlikely]]
    return RoundedUpToOne(e, 1);
  return Work{m, e, 1};
}

}  // namespace tarn::number::work
