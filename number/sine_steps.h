// SIN and COS in the working form (internal to number/).
//
// The same chain as steps::Sine and steps::Cosine (elementary_steps.h),
// giving the same bytes and raising the same errors, arranged for speed:
// the choices the argument's digits decide are taken without branches
// (work_known.h), the divisions by 2 pi need no correction step, and three
// stretches whose operand ranges the chain fixes are each done as fewer
// roundings of one integer:
//
//   the reduction     for 2 pi <= |x| < 10^(n-1): the whole turns, their
//                     product's rounding and its alignment to x's grid, and
//                     for SIN pi/2 less the rest, which is exact there
//   the turn offset   t = |v / 2 pi| and u = 1/4 - t or t - 3/4, the
//                     quotient's rounding and u's alignment of t in one step
//   the series        the five products and sums of Horner's rule, each
//                     product's rounding and its alignment to the next
//                     coefficient in one step
//
// Where an operand lies outside the range a stretch was worked out for, that
// stretch (or the rest of the chain) is done by the general operations.
#pragma once

#include <cstdint>
#include <type_traits>

#include "number/elementary_steps.h"
#include "number/work_known.h"

namespace tarn::number::work {

namespace sine_detail {

using C = steps::Tables<Work>;
inline constexpr std::uint64_t kQuarter = C::kQuarter.m;              // 0.25 at exponent 128
inline constexpr std::uint64_t kThreeQuarters = C::kThreeQuarters.m;  // 0.75
inline constexpr std::uint64_t kHalf = C::kHalf.m;
static_assert(C::kQuarter.e == 128 && C::kThreeQuarters.e == 128 && C::kHalf.e == 128);

// The turn offset.  With V = v's mantissa and P = 2 pi's (2 pi at exponent
// 129), Divide(v, 2 pi) takes D = V (or 10 V when V < P, one exponent lower,
// e = v.e or v.e - 1) and gives m = floor((Q + 5) / 10), Q = floor(D 10^n / P).
// For e <= 128, t = |v / 2 pi| has that mantissa and exponent (FractionDigits
// leaves a number below 1 as it is), and both subtractions of CosineCore
// align t to exponent 128, the exponent of 1/4 and 3/4: by d = 128 - e places
// (at most n + 1), rounded half up, T = floor((m + 5 10^(d-1)) / 10^d) for
// d >= 1 and T = m for d = 0.  As floor(floor(y) / k) = floor(y / k) for a
// whole k, the two roundings are one:
//
//   T = floor((Q + 5 + 5 10^d [d >= 1]) / 10^(d+1))
//
// (for d = n + 1, T = 0 as it should: Q < 10^(n+1)).  t < 1/2 exactly when
// T < 5 10^(n-1) (a t below exponent 128 aligns to at most 10^(n-1)); then
// the difference is 1/4 - T, else T - 3/4, and a negative one takes the sign
// 1, as AddSigned gives it.
inline constexpr auto kTurnAddends = [] {
  std::array<std::uint64_t, kDigits + 2> table{};
  for (int d = 0; d <= kDigits + 1; ++d) table[d] = 5 + (d >= 1 ? 5 * bcd::Pow10(d) : 0);
  return table;
}();

// The series c0 s^5 + ... + c5 of Horner's rule, for s = u^2 <= 1/16.  Each
// partial sum a_k = p + c_k adds to a coefficient the product p = a_(k-1) s
// (a_0 = c0), which has the opposite sign and at most 1/16 of |a_(k-1)| <=
// |c_(k-1)|; so a_k has c_k's sign and, by the margins checked below, c_k's
// exponent E_k, and is |c_k| less p rounded to E_k's last place.  The product
// is rounded first, to n digits: with p' the scaled product of the mantissas
// (work_arith.h) and k1 its places below the last one kept (one fewer with a
// leading zero digit), m1 = floor((p' + 5 10^(k1-1)) / 10^k1) at exponent
// e1 = e_a + e_s - 128 (less one for the leading zero); then aligned by
// d = E_k - e1 >= 0 places, rounded half up.  The two roundings are one,
//
//   q = floor((p' + 5 10^(k1-1) + 5 10^(k1+d-1) [d >= 1]) / 10^K)
//
// where K = k1 + d = (n - scale digits) + E_k - e_a - e_s + 128 does not
// depend on the leading zero: it is fixed for the call by s's exponent, and
// the leading zero only picks one of two addends.  (A product that rounds up
// to 10^n is 0.1 of the next exponent, the same value, and aligns the same;
// an alignment past n + 1 places gives 0 either way.)  K <= 19 keeps the
// divisor within 64 bits: s's exponent at least kSeriesLowestExponent.
inline constexpr int kPlaceDigits = kDigits - kProductScaleDigits;
inline constexpr int kSeriesLowestExponent = kPlaceDigits + 109;
inline constexpr std::uint64_t kLeadingZeroBelow =
    bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);

constexpr double ValueOf(const Work& w) {
  double v = static_cast<double>(w.m);
  for (int i = 0; i < kDigits; ++i) v /= 10;
  for (int e = w.e; e > 128; --e) v *= 10;
  for (int e = w.e; e < 128; ++e) v /= 10;
  return v;
}
constexpr bool SeriesRangesHold() {
  const auto& c = C::kSineSeries;
  if (c.size() != 6) return false;
  for (std::size_t k = 0; k < c.size(); ++k) {
    const int e = k + 1 < c.size() ? 130 : 129;
    if (c[k].e != e || c[k].sign != (k % 2 == 0 ? 1u : 0u)) return false;
    if (k == 0) continue;
    // |p| at most 1/16 |c_(k-1)| (and a rounding), the sum within E_k.
    const double p = ValueOf(c[k - 1]) / 16 * 1.001;
    const double low = e == 130 ? 10.0 : 1.0;
    if (ValueOf(c[k]) - p < low * 1.001) return false;
  }
  return true;
}
static_assert(SeriesRangesHold());

}  // namespace sine_detail

// u = 1/4 - t or t - 3/4 for t = |v / 2 pi|, as CosineCore takes it; false,
// leaving u, when |v / 2 pi| rounds to 1 or more (where t is its fraction).
[[gnu::always_inline]] inline bool TurnOffset(const Work& v, Work& u) {
  using namespace sine_detail;
  if (v.IsZero()) {
    u = C::kQuarter;
    return true;
  }
  constexpr std::uint64_t kTwoPi = C::kTwoPi.m;
  static_assert(C::kTwoPi.e == 129);
  const int e = v.e - (v.m < kTwoPi ? 1 : 0);
  if (e > 128) return false;
  const std::uint64_t dividend = SelectBelow(v.m, kTwoPi, v.m * 10, v.m);
  const std::uint64_t quotient = ExactQuotient<kTwoPi>::Of(dividend);
  const int d = e <= 128 - (kDigits + 1) ? kDigits + 1 : 128 - e;
  const std::uint64_t t = DivideBy(quotient + kTurnAddends[d], kWideReciprocals[d + 1]);
  const std::uint64_t difference = SelectBelow(t, kHalf, kQuarter - t, t - kThreeQuarters);
  const bool negative = static_cast<std::int64_t>(difference) < 0;
  u = FlatNormalise(Select(negative, 0 - difference, difference), 128,
                    static_cast<std::uint8_t>(negative));
  return true;
}

namespace sine_detail {

// Whether a product has a leading zero, told from its operands before the
// product is taken.  The scaled product of the mantissas a and b is
// floor(a b / 10^(scale digits)) exactly (work_arith.h), below
// 10^(2n-1-scale digits) exactly when a b < 10^(2n-1), that is when
// a < ceil(10^(2n-1) / b) = floor((10^(2n-1) - 1) / b) + 1: a bound taken once
// for a factor used in several products, and compared with each a while its
// product is under way rather than after it.
inline constexpr unsigned __int128 kLeadingZeroProduct =
    static_cast<unsigned __int128>(bcd::Pow10(kDigits)) * bcd::Pow10(kDigits - 1);
[[gnu::always_inline]] constexpr std::uint64_t LeadingZeroBound(std::uint64_t b) {
  if (std::is_constant_evaluated() || kDigits <= 9) {
    return static_cast<std::uint64_t>((kLeadingZeroProduct - 1) / b) + 1;
  }
#if defined(__x86_64__)
  // The quotient, at most 10^n, fits one word.
  std::uint64_t high = static_cast<std::uint64_t>((kLeadingZeroProduct - 1) >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(kLeadingZeroProduct - 1);
  asm("divq %[divisor]" : "+a"(low), "+d"(high) : [divisor] "rm"(b) : "cc");
  return low + 1;
#else
  return static_cast<std::uint64_t>((kLeadingZeroProduct - 1) / b) + 1;
#endif
}

// ScaledProduct(a, f) + addend, the addend taken in while the product is
// under way.
[[gnu::always_inline]] inline std::uint64_t ProductPlus(std::uint64_t a, const Factor& f,
                                                        std::uint64_t addend) {
  if constexpr (kDigits <= 8) {
    return a * f.w.m + addend;
  } else {
    return (a * f.high + addend) + HighProduct(a, f.fraction);
  }
}

// The divisors and addends of the series' steps for each exponent of s:
// K = (n - scale digits) + 128 - s.e places for the sums of exponent 130, one
// fewer into c5 (exponent 129), where the product of exponent e1 = s.e + 2
// aligns by 127 - s.e places, one more after a leading zero.
struct SeriesRow {
  Reciprocal to_130, to_129;
  std::uint64_t digit, zero;            // the addends with a leading digit or zero
  std::uint64_t digit_last, zero_last;  // the same into c5
};
inline constexpr auto kSeriesRows = [] {
  constexpr std::uint64_t kHalfPlace = 5 * bcd::Pow10(kPlaceDigits - 1);
  constexpr std::uint64_t kHalfPlaceAfterZero = kHalfPlace / 10;
  std::array<SeriesRow, 128 - kSeriesLowestExponent> rows{};
  for (int e = kSeriesLowestExponent; e <= 127; ++e) {
    const int k = kPlaceDigits + 128 - e;
    const std::uint64_t tail = 5 * bcd::Pow10(k - 1);
    const std::uint64_t tail_last = 5 * bcd::Pow10(k - 2);
    rows[e - kSeriesLowestExponent] = {kWideReciprocals[k],
                                       kWideReciprocals[k - 1],
                                       kHalfPlace + tail,
                                       kHalfPlaceAfterZero + tail,
                                       kHalfPlace + (e < 127 ? tail_last : 0),
                                       kHalfPlaceAfterZero + tail_last};
  }
  return rows;
}();

}  // namespace sine_detail

// steps::Polynomial(kSineSeries, s) for s = u^2, u from TurnOffset; false,
// leaving out, for s = 0 or s below 10^(kSeriesLowestExponent - 128).
[[gnu::always_inline]] inline bool SineSeries(const Work& s, Work& out) {
  using namespace sine_detail;
  if (s.e < kSeriesLowestExponent || s.e > 127) return false;
  const auto& c = C::kSineSeries;
  const SeriesRow& row = kSeriesRows[s.e - kSeriesLowestExponent];
  const Reciprocal& to_130 = row.to_130;
  const Reciprocal& to_129 = row.to_129;
  const std::uint64_t digit = row.digit;
  const std::uint64_t zero = row.zero;
  const std::uint64_t digit_last = row.digit_last;
  const std::uint64_t zero_last = row.zero_last;
  const Factor factor = MakeFactor(s);
  // a s has a leading zero for a below this (c0 s for s below the first).
  constexpr std::uint64_t kFirstBound = LeadingZeroBound(c[0].m);
  const std::uint64_t bound = LeadingZeroBound(s.m);

  std::uint64_t p = ScaledProduct(s.m, c[0].m);
  std::uint64_t a = c[1].m - DivideBy(p + SelectBelow(s.m, kFirstBound, zero, digit), to_130);
  a = c[2].m - DivideBy(ProductPlus(a, factor, SelectBelow(a, bound, zero, digit)), to_130);
  a = c[3].m - DivideBy(ProductPlus(a, factor, SelectBelow(a, bound, zero, digit)), to_130);
  a = c[4].m - DivideBy(ProductPlus(a, factor, SelectBelow(a, bound, zero, digit)), to_130);
  a = c[5].m -
      DivideBy(ProductPlus(a, factor, SelectBelow(a, bound, zero_last, digit_last)), to_129);
  out = Work{a, 129, 0};
  return true;
}

namespace sine_detail {

// The reduction of ReduceTurns for 2 pi <= |x| < 10^(n-1), x's exponent
// 128 + j with 1 <= j <= n - 1, as an integer on x's grid: r = R 10^(j-n).
//
// Divide(|x|, 2 pi) has k = j or j - 1 whole digits (k >= 1 as |x| >= 2 pi,
// k < n; one fewer when X < P, "shift") and the mantissa floor((Q + 5) / 10)
// of the quotient digits Q (work_arith.h); Truncated keeps its first k
// digits, so the whole turns are I = floor((Q + 5) / 10^(n-k+1)) in one step.
//
// The product I 2 pi (the mantissa I 10^(n-k), P's) rounds to n digits as
// the series' products do (SineSeries above): from the scaled product p', by
// k1 places (one fewer after a leading zero, "lz"), at exponent
// e_x - shift + 1 - lz.  The subtraction from |x| then aligns it to x's grid
// by d = shift + lz - 1 places, rounded half up; the two roundings are one,
// by K = k1 + d = (n - scale digits) + shift - 1 places:
//
//   shift lz   d   addend to p'
//     1    0   0   5 10^(k1-1)             (the product's own rounding)
//     0    1   0   5 10^(k1-1), k1 one less
//     1    1   1   5 10^(k1-1) + 5 10^(K-1)
//     0    0  -1   (the product above |x|'s exponent: the general steps)
//
// With d = 1 a product rounded up to 10^n aligns as 0.1 of the next exponent
// would; with d = 0 it would stand at the next exponent, above x's, and is
// left to the general steps.  R = X - M is exact for d = 0 (of either sign)
// and X - M >= 0 for d = 1 (M <= 10^(n-1) <= X).  An |r| of 10 or more, which
// the rounding of the turns cannot reach, is also left to the general steps.
// The subtraction is sign-symmetric, so r for x is R with x's sign.
//
// The whole turns, I = floor((Q + 5) / 10^(n-k+1)) with Q = floor(D 10^n / P)
// and D = X (10 X with the shift), come from X in one product: as
// floor((floor(y) + 5) / m) = floor((y + 5) / m) for whole m,
// I = floor((D 10^n + 5 P) / (P 10^(n-k+1))); D 10^(k-1) = X 10^(j-1) either
// way, and floor((A + y) / P) = floor((A + floor(y)) / P) for a whole A, so
//
//   I = floor((X 10^(j-1) + B) / P),   B = floor(5 P / 10^(n-k+1)).
//
// With R = ceil(2^K 10^(j-1) / P) and C = ceil(2^K B / P), (X R + C) / 2^K
// exceeds that quotient by less than (X + 1) / 2^K <= 10^n / 2^K <= 1 / P
// (2^K >= 10^n P), while the exact quotient, a multiple of 1 / P, lies at
// least 1 / P below the next integer: both have the same floor.  The product
// of the turns, I 10^(n-k) by P, is I by P_k = P 10^(n-k), its scaled form
// I h + floor(I l / 10^(scale digits)) for P_k = h 10^(scale digits) + l (the
// second by l's fraction, as for any constant: I < 10^(n-1)); it has a
// leading zero when I P_k < 10^(2n-1), that is I < ceil(10^(2n-1) / P_k)
// (LeadingZeroBound), told while the product is under way.
struct TurnRow {
  std::uint64_t reciprocal_low, reciprocal_high;  // R
  std::uint64_t addend_low, addend_high;          // C
  std::uint64_t product_high;                     // h (for 8 digits P_k itself)
  std::uint64_t product_fraction;                 // l's fraction
  std::uint64_t zero_below;                       // I below it: a leading zero
  Reciprocal align;                               // the division by 10^K
  std::uint64_t limit;                            // |R| below 10^(n-j+1)
};
inline constexpr int kTurnShift = [] {
  int k = 0;
  while ((static_cast<unsigned __int128>(1) << k) <
         static_cast<unsigned __int128>(kTen) * C::kTwoPi.m) {
    ++k;
  }
  return k;
}();
// Row 2 j + shift for 1 <= j <= n - 1 (j = 1 never has the shift: |x| >= 2 pi).
inline constexpr auto kTurnRows = [] {
  using Wide = unsigned __int128;
  std::array<TurnRow, 2 * kDigits> rows{};
  const Wide p = C::kTwoPi.m;
  for (int j = 1; j <= kDigits - 1; ++j) {
    for (int shift = 0; shift <= 1; ++shift) {
      const int k = j - shift;
      if (k < 1) continue;
      const Wide r = ((static_cast<Wide>(bcd::Pow10(j - 1)) << kTurnShift) + p - 1) / p;
      const Wide b = 5 * p / bcd::Pow10(kDigits - k + 1);
      const Wide c = ((b << kTurnShift) + p - 1) / p;
      const Wide pk = p * bcd::Pow10(kDigits - k);
      TurnRow& row = rows[2 * j + shift];
      row = {static_cast<std::uint64_t>(r),
             static_cast<std::uint64_t>(r >> 64),
             static_cast<std::uint64_t>(c),
             static_cast<std::uint64_t>(c >> 64),
             0,
             0,
             static_cast<std::uint64_t>((kLeadingZeroProduct - 1) / pk + 1),
             kReciprocals[kPlaceDigits - (shift != 0 ? 0 : 1)],
             bcd::Pow10(kDigits - j + 1)};
      if constexpr (kDigits <= 8) {
        row.product_high = static_cast<std::uint64_t>(pk);
      } else {
        row.product_high = static_cast<std::uint64_t>(pk / kProductHalf);
        row.product_fraction = LowFraction(static_cast<std::uint64_t>(pk % kProductHalf));
      }
    }
  }
  return rows;
}();
// The products stay within 128 bits (X < 10^n, R < 10^(n-2) 2^K / P), and
// for K < 64 the rows have no high words.
static_assert((static_cast<unsigned __int128>(1) << kTurnShift) >=
              static_cast<unsigned __int128>(kTen) * C::kTwoPi.m);
constexpr bool TurnProductsFit() {
  using Wide = unsigned __int128;
  for (const TurnRow& row : kTurnRows) {
    const Wide r = (static_cast<Wide>(row.reciprocal_high) << 64) | row.reciprocal_low;
    const Wide c = (static_cast<Wide>(row.addend_high) << 64) | row.addend_low;
    if (r != 0 && r > (~Wide{0} - c) / (kTen - 1)) return false;
  }
  return true;
}
static_assert(TurnProductsFit());
static_assert(kTurnShift >= 64 || (kTurnRows[2 * (kDigits - 1)].reciprocal_high == 0 &&
                                   kTurnRows[2 * (kDigits - 1)].addend_high == 0));

[[gnu::always_inline]] inline bool ReducedOnGrid(const Work& x, std::int64_t& reduced) {
  constexpr std::uint64_t kTwoPi = C::kTwoPi.m;
  constexpr std::uint64_t kHalfPlace = 5 * bcd::Pow10(kPlaceDigits - 1);
  const int j = x.e - 128;
  const bool shift = x.m < kTwoPi;
  const TurnRow& row = kTurnRows[2 * j + (shift ? 1 : 0)];
  const unsigned __int128 turns =
      static_cast<unsigned __int128>(x.m) * row.reciprocal_low + row.addend_low;
  std::uint64_t whole;
  if constexpr (kTurnShift >= 64) {
    whole =
        (static_cast<std::uint64_t>(turns >> 64) + x.m * row.reciprocal_high + row.addend_high) >>
        (kTurnShift - 64);
  } else {
    whole = static_cast<std::uint64_t>(turns >> kTurnShift);
  }
  const bool leading_zero = whole < row.zero_below;
  if (!shift && !leading_zero) [[unlikely]]
    return false;
  const std::uint64_t addend =
      Select(leading_zero, kHalfPlace / 10 + Select(shift, kHalfPlace, 0), kHalfPlace);
  std::uint64_t rounded;  // the scaled product plus the addend
  if constexpr (kDigits <= 8) {
    rounded = whole * row.product_high + addend;
  } else {
    rounded = (whole * row.product_high + addend) + HighProduct(whole, row.product_fraction);
  }
  const std::uint64_t aligned = DivideBy(rounded, row.align);
  if (aligned == kTen) [[unlikely]]
    return false;
  const auto r = static_cast<std::int64_t>(x.m) - static_cast<std::int64_t>(aligned);
  const std::uint64_t magnitude =
      Select(r < 0, 0 - static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(r));
  if (magnitude >= row.limit) [[unlikely]]
    return false;
  reduced = x.sign != 0 ? -r : r;
  return true;
}

// pi/2 - r for r = R 10^(j-n) from ReducedOnGrid, as Subtract gives it: r has
// |r| < 10, so its normalised form has exponent at most 129, and pi/2's grid
// (exponent 129) is coarser than r's or the same; r's digits below it are
// all zero (j >= 1), so the alignment drops nothing and rounds nothing, and
// the difference is exact: H - R 10^(j-1) on pi/2's grid, below 10^n.
[[gnu::always_inline]] inline std::int64_t HalfPiLessDigits(std::int64_t reduced, int j) {
  static_assert(C::kHalfPi.e == 129);
  return static_cast<std::int64_t>(C::kHalfPi.m) -
         reduced * static_cast<std::int64_t>(kPowersOfTen[j - 1]);
}
[[gnu::always_inline]] inline Work HalfPiLess(std::int64_t reduced, int j) {
  const std::int64_t w = HalfPiLessDigits(reduced, j);
  const bool negative = w < 0;
  const auto u = static_cast<std::uint64_t>(w);
  return FlatNormalise(Select(negative, 0 - u, u), 129, static_cast<std::uint8_t>(negative));
}

// The turn offset of TurnOffset for SIN's v = pi/2 - r from HalfPiLess,
// taken from W = |w|, v's digits on pi/2's grid (exponent 129), without
// normalising v first.  v's value is W 10^(1-n) and 2 pi's P 10^(1-n), so
// |v / 2 pi| = W / P.  TurnOffset's dividend is D = W 10^k with k the
// smallest whole number for which W 10^k >= P (the normalisation's zeros and
// the shift of a mantissa below P together), and its exponent e = 129 - k:
// for 1 <= W < P, k >= 1 and e <= 128, its alignment d = k - 1, so that
//
//   T = floor((floor(W 10^(n+k) / P) + 5 + 5 10^(k-1) [k >= 2]) / 10^k)
//     = floor((W 10^n + B_k) / P),   B_k = floor((5 + 5 10^(k-1) [k >= 2]) P / 10^k)
//
// (floor((floor(y) + c) / m) = floor((y + c) / m) for whole c and m, and
// floor((A + x) / P) = floor((A + floor(x)) / P) for a whole A).  That
// quotient comes from one product by R = ceil(2^K 10^n / P) and the addend
// C_k = ceil(2^K B_k / P): (W R + C_k) / 2^K exceeds (W 10^n + B_k) / P by
// less than (W + 1) / 2^K <= P / 2^K <= 1 / P for 2^K >= P^2, while the exact
// quotient, a multiple of 1 / P, lies at least 1 / P below the next integer:
// both have the same floor.  k is told by W's bit length and at most one
// comparison: of the bounds ceil(P / 10^j) below which W 10^j < P, at most
// one lies within a bit length's range.
struct HalfTurnRow {
  std::uint64_t threshold;  // W below it takes the first addend
  std::uint64_t below_low, below_high;
  std::uint64_t above_low, above_high;
};
inline constexpr std::uint64_t kHalfTurnP = C::kTwoPi.m;
using HalfTurnReciprocal = ExactQuotient<kHalfTurnP>;
static_assert((static_cast<unsigned __int128>(1) << HalfTurnReciprocal::kShift) >=
              static_cast<unsigned __int128>(kHalfTurnP) * kHalfTurnP);
static_assert(HalfTurnReciprocal::kShift >= 64 || HalfTurnReciprocal::kHigh == 0);
inline constexpr int kHalfTurnBits = 64 - std::countl_zero(kHalfTurnP);  // of any W < P

constexpr int HalfTurnK(std::uint64_t w) {
  int k = 0;
  while (static_cast<unsigned __int128>(w) * bcd::Pow10(k) < kHalfTurnP) ++k;
  return k;
}
constexpr unsigned __int128 HalfTurnAddend(int k) {
  const unsigned __int128 p = kHalfTurnP;
  const unsigned __int128 b = (5 * p + (k >= 2 ? 5 * p * bcd::Pow10(k - 1) : 0)) / bcd::Pow10(k);
  return ((b << HalfTurnReciprocal::kShift) + p - 1) / p;
}
// W's bit lengths 1 .. kHalfTurnBits, as W < P spans them.
constexpr std::uint64_t HalfTurnLow(int bits) {
  return std::uint64_t{1} << (bits - 1);
}
constexpr std::uint64_t HalfTurnHigh(int bits) {
  return std::min((std::uint64_t{1} << bits) - 1, kHalfTurnP - 1);
}
inline constexpr auto kHalfTurnRows = [] {
  std::array<HalfTurnRow, kHalfTurnBits + 1> rows{};
  for (int bits = 1; bits <= kHalfTurnBits; ++bits) {
    const std::uint64_t low = HalfTurnLow(bits);
    const std::uint64_t high = HalfTurnHigh(bits);
    std::uint64_t threshold = low;  // none within the length: all take the second
    for (int j = 0; j <= kDigits; ++j) {
      const std::uint64_t bound = (kHalfTurnP + bcd::Pow10(j) - 1) / bcd::Pow10(j);
      if (bound > low && bound <= high) threshold = bound;
    }
    const unsigned __int128 below = HalfTurnAddend(HalfTurnK(low));
    const unsigned __int128 above = HalfTurnAddend(HalfTurnK(high));
    rows[bits] = {threshold, static_cast<std::uint64_t>(below),
                  static_cast<std::uint64_t>(below >> 64), static_cast<std::uint64_t>(above),
                  static_cast<std::uint64_t>(above >> 64)};
  }
  return rows;
}();
// Each length's k is its shortest W's below the threshold and its longest's
// from the threshold on.
constexpr bool HalfTurnRowsHold() {
  for (int bits = 1; bits <= kHalfTurnBits; ++bits) {
    const std::uint64_t low = HalfTurnLow(bits);
    const std::uint64_t high = HalfTurnHigh(bits);
    const HalfTurnRow& row = kHalfTurnRows[bits];
    if (row.threshold < low || row.threshold > high) return false;
    if (row.threshold > low && HalfTurnK(row.threshold - 1) != HalfTurnK(low)) return false;
    if (HalfTurnK(row.threshold) != HalfTurnK(high)) return false;
  }
  return true;
}
static_assert(HalfTurnRowsHold());

// T for 1 <= W < P.
[[gnu::always_inline]] inline std::uint64_t HalfTurnQuotient(std::uint64_t w) {
  constexpr int kShift = HalfTurnReciprocal::kShift;
  const HalfTurnRow& row = kHalfTurnRows[64 - std::countl_zero(w)];
  const std::uint64_t addend_low = SelectBelow(w, row.threshold, row.below_low, row.above_low);
  const unsigned __int128 product =
      static_cast<unsigned __int128>(w) * HalfTurnReciprocal::kLow + addend_low;
  if constexpr (kShift >= 64) {
    const std::uint64_t addend_high = SelectBelow(w, row.threshold, row.below_high, row.above_high);
    const std::uint64_t high =
        static_cast<std::uint64_t>(product >> 64) + w * HalfTurnReciprocal::kHigh + addend_high;
    return high >> (kShift - 64);
  } else {
    return static_cast<std::uint64_t>(product >> kShift);
  }
}

// u from the w of HalfPiLess, as TurnOffset gives it from v, for 1 <= |w| < P
// (false otherwise, and for a u of 0).
[[gnu::always_inline]] inline bool HalfTurnOffset(std::int64_t w, Work& u) {
  const std::uint64_t magnitude =
      Select(w < 0, 0 - static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(w));
  if (magnitude - 1 >= kHalfTurnP - 1) [[unlikely]]
    return false;
  const std::uint64_t t = HalfTurnQuotient(magnitude);
  const std::uint64_t difference = SelectBelow(t, kHalf, kQuarter - t, t - kThreeQuarters);
  const bool negative = static_cast<std::int64_t>(difference) < 0;
  u = FlatNormalise(Select(negative, 0 - difference, difference), 128,
                    static_cast<std::uint8_t>(negative));
  return !u.IsZero();
}

// The argument of CosineCore for SIN (pi/2 less the reduced x) or COS (the
// reduced x).
template <bool kSine>
[[gnu::noinline]] Work GeneralTurnArgument(const Work& x) {
  const Work r = steps::ReduceTurns(x);
  return kSine ? Subtract(C::kHalfPi, r) : r;
}
template <bool kSine>
[[gnu::always_inline]] inline Work TurnArgument(const Work& x) {
  const bool reduced = x.e > 129 || (x.e == 129 && x.m >= C::kTwoPi.m);
  if (!reduced) return kSine ? Subtract(C::kHalfPi, x) : x;
  std::int64_t r;
  if (x.e > 128 + kDigits - 1 || !ReducedOnGrid(x, r)) [[unlikely]]
    return GeneralTurnArgument<kSine>(x);
  const int j = x.e - 128;
  if constexpr (kSine) {
    return HalfPiLess(r, j);
  } else {
    const bool negative = r < 0;
    const auto u = static_cast<std::uint64_t>(r);
    return FlatNormalise(Select(negative, 0 - u, u), x.e, static_cast<std::uint8_t>(negative));
  }
}

[[gnu::noinline]] inline Work GeneralCosineCore(const Work& v) {
  return steps::CosineCore(v);
}
[[gnu::noinline]] inline Work GeneralSeries(const Work& s) {
  return steps::Polynomial(C::kSineSeries, s);
}

// CosineCore's series from u (of exponent 65 to 128: the products u u and
// series u then have exponents within [2, 254], the series lying in [1, 10)),
// its last product rounded straight into the stored digits.
[[gnu::always_inline]] inline DecimalNumber OffsetSeries(const Work& u) {
  const Work s = KnownSquare(u);
  Work series;
  if (!SineSeries(s, series)) [[unlikely]]
    series = GeneralSeries(s);
  return KnownProductNumber(series, MakeFactor(u));
}

template <bool kSine>
[[gnu::always_inline]] inline DecimalNumber Circular(const Work& x) {
  Work v;
  Work u;
  if constexpr (kSine) {
    // SIN of a reduced x: u straight from pi/2 - r's digits.
    std::int64_t r;
    const bool reduced = x.e > 129 || (x.e == 129 && x.m >= C::kTwoPi.m);
    if (reduced && x.e <= 128 + kDigits - 1 && ReducedOnGrid(x, r)) [[likely]] {
      // (A nonzero u there has exponent 128 - (n - 1) or more.)
      const int j = x.e - 128;
      if (HalfTurnOffset(HalfPiLessDigits(r, j), u)) [[likely]]
        return OffsetSeries(u);
      v = HalfPiLess(r, j);
    } else {
      v = TurnArgument<kSine>(x);
    }
  } else {
    v = TurnArgument<kSine>(x);
  }
  if (!TurnOffset(v, u) || u.e < 65) [[unlikely]]
    return ToDecimal(GeneralCosineCore(v));
  return OffsetSeries(u);
}
}  // namespace sine_detail

// steps::Sine and steps::Cosine on the working form, with the result in the
// stored form.
inline DecimalNumber SineNumber(Work x) {
  return sine_detail::Circular<true>(x);
}
inline DecimalNumber CosineNumber(Work x) {
  return sine_detail::Circular<false>(x);
}

}  // namespace tarn::number::work
