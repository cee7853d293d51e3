// The decimal operations on the working form (internal to number/).
//
// Each gives the result, and raises the error, of the DecimalNumber operation
// of the same name (decimal.h) for plain operands; the comments there and in
// decimal_add.cc, decimal_multiply.cc and decimal_divide.cc say how each
// rounds.  All are inline, so that a chain of them compiles into one stretch
// of binary arithmetic.
#pragma once

#include <algorithm>
#include <type_traits>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/work.h"

namespace tarn::number::work {

// Every division by a power of ten here is written as DivPow10, a
// multiplication: the compiler makes a division by a constant into a
// hardware division in code it guesses is seldom run, and these chains run
// every block of theirs on some arguments.

// 0.1 in the next exponent, for a mantissa rounded up to 10^n (0.999...
// rounded to 1).  Out of line: that happens for one operand in some 10^11,
// and a branch seldom taken keeps the test off the path the result waits on
// (a conditional move there would wait on the comparison).
[[gnu::noinline, gnu::cold]] inline Work RoundedUpToOne(int exponent, std::uint8_t sign) {
  if (exponent + 1 > 255) machine::RaiseError(machine::err::kOverflow);
  return Work{kLowest, exponent + 1, sign};
}

// Whether the signs agree is left to a branch (a chain such as a series
// with coefficients of one sign takes the same way every time); inside
// either way nothing waits on a branch the operands' digits decide.
[[gnu::always_inline]] inline Work AddSigned(const Work& a, std::uint8_t sign_a, const Work& b,
                                             std::uint8_t sign_b) {
  if (b.IsZero()) return a.IsZero() ? Work{} : Work{a.m, a.e, sign_a};
  if (a.IsZero()) return Work{b.m, b.e, sign_b};
  const bool a_big = a.e >= b.e;
  const std::uint64_t big = a_big ? a.m : b.m;
  const std::uint64_t small = a_big ? b.m : a.m;
  const int d = std::min(a_big ? a.e - b.e : b.e - a.e, kDigits + 1);
  const int exponent = a_big ? a.e : b.e;
  const std::uint8_t sign = a_big ? sign_a : sign_b;

  // The small operand (not zero here) aligned (the digits shifted out
  // dropped), and aligned and rounded half up on the first digit shifted out.
  const auto [shifted, rounded] = AlignedBoth(small, d);

  if (sign_a == sign_b) {
    // A carry out of the top shifts the sum one place, and the digit shifted
    // out of it rounds it instead of the alignment's; a rounding carry out
    // of the top gives 0.1.
    const std::uint64_t sum = big + shifted;
    const bool carry = sum >= kTen;
    const std::uint64_t m = carry ? DivPow10(sum + 5, 1) : big + rounded;
    const int e = exponent + (carry ? 1 : 0);
    if (m == kTen) [[unlikely]]
      return RoundedUpToOne(e, sign);
    if (e > 255) machine::RaiseError(machine::err::kOverflow);
    return Work{m, e, sign};
  }
  // The rounded small operand is taken away (the small one is larger only
  // when d = 0, and the difference then takes its sign), and the difference
  // normalised.
  const bool negative = big < shifted;
  const std::uint64_t difference = negative ? shifted - big : big - rounded;
  const std::uint8_t sign_difference = negative ? (a_big ? sign_b : sign_a) : sign;
  // Most differences keep their first digit (in a series the coefficient
  // outweighs the rest every time).
  if (difference >= kLowest) return Work{difference, exponent, sign_difference};
  return Normalise(difference, exponent, sign_difference);
}

[[gnu::always_inline]] inline Work Add(const Work& a, const Work& b) {
  return AddSigned(a, a.sign, b, b.sign);
}
[[gnu::always_inline]] inline Work Subtract(const Work& a, const Work& b) {
  return AddSigned(a, a.sign, b, b.sign ^ 1);
}

// The product of the mantissas: for 8 digits P itself, for 12 digits
// floor(P / 10^6), with b split into halves b = h 10^6 + l, as
// a h + floor(a l / 10^6).  The second term is taken by one multiplication
// where l is known beforehand (a constant, or the series variable of a
// polynomial, used for all its products): with L = floor(l 2^64 / 10^6) + 1,
// a L / 2^64 exceeds a l / 10^6 by at most a / 2^64 < 10^-6 (a < 10^12),
// less than the distance from a l / 10^6, a multiple of 10^-6, to the next
// integer, so both have the same floor.
inline constexpr int kProductScaleDigits = kDigits <= 8 ? 0 : kDigits / 2;
inline constexpr std::uint64_t kProductHalf = bcd::Pow10(kDigits / 2);

// A fraction L of the low half l < 10^6, as the products above take it.  Any
// L with l 2^64 / 10^6 < L < l 2^64 / 10^6 + 3 serves: a L / 2^64 then exceeds
// a l / 10^6 by less than 3 a / 2^64 < 1.7 10^-7 (a < 10^12), still short of
// the next multiple of 10^-6.  A constant takes floor(l 2^64 / 10^6) + 1; a
// value known only at run time (the series variable of a polynomial) takes
// floor(l K / 2^19) + 1 with K = ceil(2^83 / 10^6) < 2^64, by one
// multiplication in place of a division: l K / 2^19 is at least l 2^64 / 10^6
// and below it by less than l / 2^19 < 2, so the floor plus one lies within
// the bounds.
inline constexpr unsigned __int128 kLowFractionScaled =
    ((static_cast<unsigned __int128>(1) << 83) + kProductHalf - 1) / kProductHalf;
static_assert(kDigits <= 8 || kLowFractionScaled >> 64 == 0);
inline constexpr auto kLowFractionMultiplier = static_cast<std::uint64_t>(kLowFractionScaled);
[[gnu::always_inline]] constexpr std::uint64_t LowFraction(std::uint64_t low) {
  if (std::is_constant_evaluated() || __builtin_constant_p(low)) {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(low) << 64) / kProductHalf) +
           1;
  }
  return static_cast<std::uint64_t>(
             (static_cast<unsigned __int128>(low) * kLowFractionMultiplier) >> 19) +
         1;
}

[[gnu::always_inline]] inline std::uint64_t HighProduct(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64);
}

inline std::uint64_t ScaledProduct(std::uint64_t a, std::uint64_t b) {
  if constexpr (kDigits <= 8) {
    return a * b;
  } else {
    const std::uint64_t high = DivPow10(b, kDigits / 2);
    const std::uint64_t low = b - high * kProductHalf;
    if (__builtin_constant_p(low)) return a * high + HighProduct(a, LowFraction(low));
    return a * high + DivPow10(a * low, kDigits / 2);  // a l < 10^18
  }
}

// A factor b prepared for several products: its halves, and the fraction
// of its low half (as above).
struct Factor {
  Work w;
  std::uint64_t high = 0;
  std::uint64_t fraction = 0;
};
[[gnu::always_inline]] constexpr Factor MakeFactor(const Work& b) {
  if constexpr (kDigits <= 8) {
    return Factor{b};
  } else {
    const std::uint64_t high = DivPow10(b.m, kDigits / 2);
    return Factor{b, high, LowFraction(b.m - high * kProductHalf)};
  }
}
[[gnu::always_inline]] inline std::uint64_t ScaledProduct(std::uint64_t a, const Factor& f) {
  if constexpr (kDigits <= 8) {
    return a * f.w.m;
  } else {
    return a * f.high + HighProduct(a, f.fraction);
  }
}

template <bool kShortProduct, typename B>
[[gnu::always_inline]] inline Work MultiplyWork(const Work& a, const Work& b, const B& factor) {
  if (a.IsZero() || b.IsZero()) return Work{};
  int exponent = a.e + b.e - 128;
  if (exponent >= 257) machine::RaiseError(machine::err::kOverflow);
  if (exponent <= 0) return Work{};
  const std::uint8_t sign = a.sign ^ b.sign;

  // The result's last place in the scaled product, with a leading digit
  // and with a leading 0 (one place lower).
  constexpr std::uint64_t kPlace = bcd::Pow10(kDigits - kProductScaleDigits);
  constexpr std::uint64_t kPlaceAfterZero = kPlace / 10;
  const std::uint64_t p = ScaledProduct(a.m, factor);
  const bool leading_zero = p < bcd::Pow10(2 * kDigits - 1 - kProductScaleDigits);
  // Both roundings at once; which one applies is a matter of the digits.
  constexpr int kPlaceDigits = kDigits - kProductScaleDigits;
  const std::uint64_t with_digit = DivPow10(p + kPlace / 2, kPlaceDigits);
  std::uint64_t after_zero = DivPow10(p + kPlaceAfterZero / 2, kPlaceDigits - 1);
  if constexpr (kShortProduct) {
    // Without a round-up the digit brought in by the shift stays 0.
    const std::uint64_t cut = p - DivPow10(p, kPlaceDigits - 1) * kPlaceAfterZero;
    after_zero = cut < kPlaceAfterZero / 2 ? DivPow10(p, kPlaceDigits) * 10 : after_zero;
  }
  const std::uint64_t m = leading_zero ? after_zero : with_digit;
  exponent -= leading_zero ? 1 : 0;
  if (exponent == 0) return Work{};
  if (m == kTen) [[unlikely]]
    return RoundedUpToOne(exponent, sign);
  if (exponent > 255) machine::RaiseError(machine::err::kOverflow);
  return Work{m, exponent, sign};
}

[[gnu::always_inline]] inline Work Multiply(const Work& a, const Work& b) {
  return MultiplyWork<false>(a, b, b.m);
}
[[gnu::always_inline]] inline Work Multiply(const Work& a, const Factor& b) {
  return MultiplyWork<false>(a, b.w, b);
}
[[gnu::always_inline]] inline Work MultiplyShortProduct(const Work& a, const Work& b) {
  return MultiplyWork<true>(a, b, b.m);
}
[[gnu::always_inline]] inline Work MultiplyShortProduct(const Work& a, const Factor& b) {
  return MultiplyWork<true>(a, b.w, b);
}

[[gnu::always_inline]] inline Work Divide(const Work& a, const Work& b) {
  if (b.IsZero()) machine::RaiseError(machine::err::kDivisionByZero);
  if (a.IsZero()) return Work{};
  int exponent = a.e - b.e + 129;
  if (exponent >= 256) machine::RaiseError(machine::err::kArgumentRange);
  if (exponent <= 0) return Work{};
  // A leading quotient digit 0 is not stored.
  const bool shift = a.m < b.m;
  const std::uint64_t dividend = shift ? a.m * 10 : a.m;
  exponent -= shift ? 1 : 0;
  if (exponent == 0) return Work{};
  // The n + 1 digits, rounded on the last; with normalised operands they stay
  // below 10^(n+1) - 10, so the rounding never carries out of the top.
  const std::uint64_t m = RoundedQuotient(dividend, b.m);
  return Work{m, exponent, static_cast<std::uint8_t>(a.sign ^ b.sign)};
}

// a < b, as DecimalCompare orders the stored bytes.
inline bool Less(const Work& a, const Work& b) {
  if (a.sign != b.sign) return a.sign > b.sign;
  if (a.e != b.e) return (a.e < b.e) == (a.sign == 0);
  if (a.m == b.m) return false;
  return (a.m < b.m) == (a.sign == 0);
}

inline Work Abs(Work x) {
  x.sign = 0;
  return x;
}

// Toward zero, like DecimalTruncate.
inline Work Truncated(const Work& x) {
  if (x.IsZero()) return x;
  if (x.e < 129) return Work{};
  const int k = x.e - 128;
  if (k >= kDigits) return x;
  const int cleared = kDigits - k;
  return Work{DivPow10(x.m, cleared) * kPowersOfTen[cleared], x.e, x.sign};
}

// ---- Digit manipulations, as the stored-form ones of series.h, and the
// accessors the elementary functions' steps use.

inline int FirstDigit(const Work& x) {
  return static_cast<int>(DivPow10(x.m, kDigits - 1));
}
inline int SecondDigit(const Work& x) {
  const std::uint64_t two = DivPow10(x.m, kDigits - 2);
  return static_cast<int>(two - DivPow10(two, 1) * 10);
}
inline bool LeadsWith32OrMore(const Work& x) {
  return x.m >= 32 * (kLowest / 10);
}
// As the DecimalNumber forms in series.h.
inline Work FractionDigits(const Work& w) {
  if (w.e < 129) return w;
  const int k = w.e - 128;
  if (k >= kDigits) return Work{};
  // The fraction's digits f = w.m mod 10^(n-k) stand k places below the
  // point at exponent 128; normalising f at w's own exponent 128 + k shifts
  // them by the same count and one multiplication less.
  const std::uint64_t whole = DivPow10(w.m, kDigits - k);
  return Normalise(w.m - whole * kPowersOfTen[kDigits - k], w.e, w.sign);
}
inline Work ClearFirstDigit(const Work& w) {
  if (w.IsZero()) return w;
  return Normalise(w.m - DivPow10(w.m, kDigits - 1) * kLowest, w.e, w.sign);
}
inline Work Negated(Work x) {
  if (!x.IsZero()) x.sign ^= 1;
  return x;
}
inline bool IsZero(const Work& x) {
  return x.IsZero();
}
inline int ExponentOf(const Work& x) {
  return x.e;
}
inline void SetExponent(Work& x, int e) {
  x.e = e;
}
inline std::uint8_t SignOf(const Work& x) {
  return x.sign;
}
inline void SetSign(Work& x, std::uint8_t sign) {
  x.sign = sign;
}
constexpr Work Lift(const DecimalNumber& c, std::type_identity<Work>) {
  return FromDecimal(c);
}
inline Work FromWord(std::uint16_t w, std::type_identity<Work>) {
  if (w == 0) return Work{};
  const int digits = DecimalDigits(w);
  return Work{w * kPowersOfTen[kDigits - digits], 128 + digits, 0};
}
inline Work TenthsDigit(int d, std::type_identity<Work>) {
  return Work{static_cast<std::uint64_t>(d) * kLowest, 128, 0};
}

}  // namespace tarn::number::work
