// The steps of the elementary functions, written once for any number form
// (internal to number/).
//
// Each function is a fixed chain of decimal operations and exact digit
// manipulations; its result depends on nothing but that order, so the chain
// is a template over the form the intermediate values take:
//
//   DecimalNumber   the stored form, through the operations of decimal.h;
//                   taken for arguments that are not plain (work.h)
//   work::Work      the unpacked binary form of work_arith.h, for the rest
//
// A form provides (stored_form.h, work_arith.h), found by ordinary or
// argument-dependent lookup:
// Add, Subtract, Multiply, MultiplyShortProduct, Divide, Less, Abs,
// Truncated, FractionDigits, ClearFirstDigit, FirstDigit, SecondDigit,
// LeadsWith32OrMore, IsZero, ExponentOf, SetExponent, SignOf, SetSign,
// Negated, and, given std::type_identity of the form, Lift (a stored
// constant into the form), FromWord and TenthsDigit (0.d).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/decimal.h"
#include "number/elementary_constants.h"
#include "number/exp_steps.h"
#include "number/stored_form.h"
#include "number/work_arith.h"
#include "number/work_known.h"

namespace tarn::number {

namespace steps {

// The stored constants c in the form T.
template <typename T, std::size_t N>
constexpr std::array<T, N> LiftAll(const std::array<DecimalNumber, N>& c) {
  std::array<T, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = Lift(c[i], std::type_identity<T>{});
  return out;
}

template <typename T>
struct SqrGuessIn {
  T a, b;
};
template <typename T>
constexpr std::array<SqrGuessIn<T>, 4> LiftGuesses() {
  std::array<SqrGuessIn<T>, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    out[i] = {Lift(constants::kSqrGuesses[i].a, std::type_identity<T>{}),
              Lift(constants::kSqrGuesses[i].b, std::type_identity<T>{})};
  }
  return out;
}

// s as the factor of several products: s itself, unless the form prepares
// factors (work_arith.h).
template <typename T>
constexpr const T& MakeFactor(const T& s) {
  return s;
}

// The constants c prepared as factors.
template <typename T, std::size_t N>
constexpr auto FactorsOf(const std::array<T, N>& c) {
  std::array<std::remove_cvref_t<decltype(MakeFactor(c[0]))>, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = MakeFactor(c[i]);
  return out;
}

// The constants of constants:: in the form T.
template <typename T>
struct Tables {
  static constexpr std::type_identity<T> kForm{};
  static constexpr T kQuarter = Lift(constants::kQuarter, kForm);
  static constexpr T kThreeQuarters = Lift(constants::kThreeQuarters, kForm);
  static constexpr T kHalf = Lift(constants::kHalf, kForm);
  static constexpr T kOne = Lift(constants::kOne, kForm);
  static constexpr T kHalfPi = Lift(constants::kHalfPi, kForm);
  static constexpr T kTwoPi = Lift(constants::kTwoPi, kForm);
  static constexpr T kLn10 = Lift(constants::kLn10, kForm);
  static constexpr T kLog10E = Lift(constants::kLog10E, kForm);
  static constexpr auto kSineSeries = LiftAll<T>(constants::kSineSeries);
  static constexpr auto kArctangentSeries = LiftAll<T>(constants::kArctangentSeries);
  static constexpr auto kPowerOfTenSeries = LiftAll<T>(constants::kPowerOfTenSeries);
  static constexpr auto kLogarithmSeries = LiftAll<T>(constants::kLogarithmSeries);
  static constexpr auto kAtnThresholds = LiftAll<T>(constants::kAtnThresholds);
  static constexpr auto kAtnAngles = LiftAll<T>(constants::kAtnAngles);
  static constexpr auto kAtnTangents = LiftAll<T>(constants::kAtnTangents);
  static constexpr auto kTenthPowersOfTen = LiftAll<T>(constants::kTenthPowersOfTen);
  static constexpr auto kLogScale = LiftAll<T>(constants::kLogScale);
  static constexpr auto kLogOfScale = LiftAll<T>(constants::kLogOfScale);
  static constexpr auto kLogOfTenths = LiftAll<T>(constants::kLogOfTenths);
  static constexpr auto kSqrGuesses = LiftGuesses<T>();
  // The factors taken by a digit chosen at run time.
  static constexpr auto kLogScaleFactors = FactorsOf(kLogScale);
  static constexpr auto kTenthPowersOfTenFactors = FactorsOf(kTenthPowersOfTen);
};

// c0 s^m + ... + c_last by Horner's rule: p = c0 s,
// then p = (p + ck) s for each following coefficient but the last, then
// p + c_last.  Unrolled, so that each step sees its coefficient as a
// constant.
template <typename T, std::size_t N, std::size_t... K>
[[gnu::always_inline]] inline T HornerSteps(const std::array<T, N>& c, const T& s,
                                            std::index_sequence<K...>) {
  // s c0 rather than c0 s (the same product): with the constant second, the
  // working form's preparation of s for the later products waits on nothing.
  T p = Multiply(s, c[0]);
  const auto& factor = MakeFactor(s);
  ((p = Multiply(Add(p, c[K + 1]), factor)), ...);
  return Add(p, c[N - 1]);
}
template <typename T, std::size_t N>
[[gnu::always_inline]] inline T Polynomial(const std::array<T, N>& c, const T& s) {
  return HornerSteps(c, s, std::make_index_sequence<N - 2>{});
}

// c + p where p is a partial sum of a series of positive terms that stays
// below c's exponent and cannot carry into c's first digit (LOG's and EXP's
// series, whose variables are below 0.1); the working form has a shorter way
// to the same sum (work_known.h).
template <typename T>
[[gnu::always_inline]] inline T AddBelow(const T& p, const T& c) {
  return Add(p, c);
}

// Polynomial for such a series: the same steps, each sum by AddBelow; a form
// may have a shorter way to the whole series for the s it can tell keeps all
// the products in range (TermsInRange, SeriesInRange; work_known.h).
template <typename T, std::size_t N, std::size_t... K>
[[gnu::always_inline]] inline T PositiveHornerSteps(const std::array<T, N>& c, const T& s,
                                                    std::index_sequence<K...>) {
  T p = Multiply(s, c[0]);
  const auto& factor = MakeFactor(s);
  ((p = Multiply(AddBelow(p, c[K + 1]), factor)), ...);
  return AddBelow(p, c[N - 1]);
}
template <typename T>
constexpr bool TermsInRange(const T&) {
  return false;
}
template <typename T, std::size_t N>
T SeriesInRange(const std::array<T, N>& c, const T& s) {
  return PositiveHornerSteps(c, s, std::make_index_sequence<N - 2>{});
}
template <typename T, std::size_t N>
[[gnu::always_inline]] inline T PositiveSeries(const std::array<T, N>& c, const T& s) {
  if (TermsInRange(s)) return SeriesInRange(c, s);
  return PositiveHornerSteps(c, s, std::make_index_sequence<N - 2>{});
}

// MultiplyShortProduct, which the working form does without branches on
// the digits (work_known.h).
template <typename T, typename B>
[[gnu::always_inline]] inline T MultiplyShortWithoutBranches(const T& a, const B& b) {
  return MultiplyShortProduct(a, b);
}

// LOG's w = k m, its first digit d, r = w - 0.d and 2 (0.d) + r (the working
// form has a shorter way to the same values, work_known.h).
template <typename T>
struct LogSplitOf {
  int d;
  T r;
  T denominator;
};
template <typename T>
LogSplitOf<T> SplitLogScaled(const T& m, std::size_t row) {
  using C = Tables<T>;
  const T w = Multiply(m, C::kLogScaleFactors[row]);  // w in [0.5, 1)
  const int d = std::clamp(FirstDigit(w), 5, 9);
  const T a = TenthsDigit(d, C::kForm);
  const T r = ClearFirstDigit(w);
  return {d, r, Add(Add(a, a), r)};
}

// (e - 128) ln 10 for LOG's exponent byte e, the product of the whole
// number |e - 128| (negated for e < 128) and ln 10 (the working form keeps
// these products in a table, work_known.h).
template <typename T>
T ExponentLogarithm(int e, std::type_identity<T> form) {
  T g = FromWord(static_cast<std::uint16_t>(e >= 128 ? e - 128 : 128 - e), form);
  if (e < 128) g = Negated(g);
  return Multiply(g, Tables<T>::kLn10);
}

// LOG's sum t series + ln(d / 10) - ln k + g, g = (e - 128) ln 10, by the
// general operations; a form may have a shorter way to the same sum for the
// t and d it can tell keep each step in range (LogSumInRange, KnownLogSum;
// work_known.h).
template <typename T>
T LogSumSteps(const T& series, const T& t, int d, std::size_t row, const T& g) {
  using C = Tables<T>;
  // t taken as a prepared factor (the same product), so that the working
  // form prepares it while the series runs.
  T p = Multiply(series, MakeFactor(t));
  p = Add(p, C::kLogOfTenths[static_cast<std::size_t>(d - 5)]);
  p = Subtract(p, C::kLogOfScale[row]);
  return Add(g, p);
}
template <typename T>
constexpr bool LogSumInRange(const T&, int) {
  return false;
}
template <typename T>
T KnownLogSum(const T& series, const T& t, int d, std::size_t row, const T& g) {
  return LogSumSteps(series, t, d, row, g);
}

// LOG scales the mantissa m into w = k m in [0.5, 1), splits w = a + r with
// a = 0.d its first digit, and takes ln(w / a) = 2 atanh(r / (2a + r)) from a
// series; the table supplies ln(d / 10) and ln k, and the exponent adds
// (e - 128) ln 10.
//
// t = r / (2a + r) lies in [0, 0.1) (r < 0.1, 2a + r >= 1), so s = t t lies
// in [0, 0.01), and each partial sum of the series stays below 0.003, 0.005,
// 0.007 before the coefficients 0.29, 0.4, 0.67 and 2 are added: the series
// is a PositiveSeries.
template <typename T>
T NaturalLog(T x) {
  using C = Tables<T>;
  if (IsZero(x) || SignOf(x) != 0) machine::RaiseError(machine::err::kArgumentRange);
  const int e = ExponentOf(x);
  T m = x;
  SetExponent(m, 128);  // m in [0.1, 1)

  const auto row = static_cast<std::size_t>(std::clamp(FirstDigit(m), 1, 5) - 1);
  const auto [d, r, denominator] = SplitLogScaled(m, row);

  const T t = Divide(r, denominator);
  const T series = PositiveSeries(C::kLogarithmSeries, Multiply(t, t));
  // The decimal exponent, exactly, times ln 10: it waits on nothing above.
  const T g = ExponentLogarithm(e, C::kForm);
  if (LogSumInRange(t, d)) return KnownLogSum(series, t, d, row, g);
  return LogSumSteps(series, t, d, row, g);
}

// y = whole + tenths / 10 + rest for 0 <= y < 100, rest < 0.1 (TenthsSplit,
// exp_steps.h), by the digit manipulations (the working form has a shorter
// way to the same parts, exp_steps.h).
template <typename T>
TenthsSplit<T> SplitTenths(const T& y) {
  int whole = 0;
  T w = y;
  if (ExponentOf(y) >= 129) {
    whole = FirstDigit(y);
    if (ExponentOf(y) == 130) whole = whole * 10 + SecondDigit(y);
    w = FractionDigits(y);
  }
  int tenths = 0;
  if (ExponentOf(w) == 128) {  // w >= 0.1
    tenths = FirstDigit(w);
    w = ClearFirstDigit(w);
  }
  return {whole, tenths, w};
}

// y = x log10(e) split as above, error 5 for |y| >= 100 (the working form
// has a shorter way to the same parts, exp_steps.h).
template <typename T>
ExponentSplit<T> SplitExponent(const T& x) {
  T y = Multiply(x, Tables<T>::kLog10E);
  const bool negative = SignOf(y) != 0;
  y = Abs(y);
  if (ExponentOf(y) >= 131) machine::RaiseError(machine::err::kArgumentRange);  // |y| >= 100
  const auto [whole, tenths, rest] = SplitTenths(y);
  return {negative, whole, tenths, rest};
}

// EXP works in powers of ten: y = x log10(e) = N + d/10 + z with z < 0.1;
// 10^z comes from a series, 10^(d/10) from a table, and N goes into the
// exponent byte.
//
// With z in [0, 0.1) the partial sums of the series stay below 0.021, 0.057,
// 0.123, 0.216, 0.287 and 0.26 before the coefficients 0.54, 1.17, 2.03,
// 2.65, 2.30 and 1 are added, each below the coefficient's exponent and far
// from its next power of ten: the series is a PositiveSeries.
template <typename T>
T Exponential(T x) {
  using C = Tables<T>;
  const auto [negative, whole, tenths, w] = SplitExponent(x);
  T r = MultiplyShortWithoutBranches(
      PositiveSeries(C::kPowerOfTenSeries, w),
      C::kTenthPowersOfTenFactors[static_cast<std::size_t>(std::min(tenths, 9))]);
  SetExponent(r, 129 + whole);
  if (negative) r = Divide(C::kOne, r);
  return r;
}

// base ^ exponent; log_of(|base|) supplies the logarithm.
template <typename T, typename LogOf>
T Power(const T& base, const T& exponent, LogOf log_of) {
  using C = Tables<T>;
  if (IsZero(base)) {
    if (SignOf(exponent) != 0 && !IsZero(exponent))
      machine::RaiseError(machine::err::kArgumentRange);
    return base;
  }
  if (IsZero(exponent)) return C::kOne;
  const std::uint8_t sign = SignOf(base);
  T a = Exponential(Multiply(log_of(Abs(base)), exponent));
  if (!IsZero(a)) SetSign(a, sign);
  return a;
}

// SIN and COS share one core: with t the fraction of turns of the argument,
// cos(2 pi t) = sin(2 pi u) for u = 1/4 - t (t < 1/2) or u = t - 3/4, and
// sin(2 pi u) on [-1/4, 1/4] is u times a polynomial in u^2.  SIN enters it
// as COS of (pi/2 - x).

// x less the whole turns that fit in it, when |x| >= 2 pi; x keeps its sign.
template <typename T>
[[gnu::always_inline]] inline T ReduceTurns(const T& x) {
  using C = Tables<T>;
  if (Less(Abs(x), C::kTwoPi)) return x;
  const T turns = Multiply(Truncated(Divide(x, C::kTwoPi)), C::kTwoPi);
  return Subtract(x, turns);
}

template <typename T>
[[gnu::always_inline]] inline T CosineCore(const T& v) {
  using C = Tables<T>;
  const T t = FractionDigits(Abs(Divide(v, C::kTwoPi)));
  const T u = Less(t, C::kHalf) ? Subtract(C::kQuarter, t) : Subtract(t, C::kThreeQuarters);
  return Multiply(Polynomial(C::kSineSeries, Multiply(u, u)), u);
}

template <typename T>
[[gnu::always_inline]] inline T Sine(T x) {
  return CosineCore(Subtract(Tables<T>::kHalfPi, ReduceTurns(x)));
}

template <typename T>
[[gnu::always_inline]] inline T Cosine(T x) {
  return CosineCore(ReduceTurns(x));
}

template <typename T>
T Arctangent(T x) {
  using C = Tables<T>;
  const std::uint8_t sign = SignOf(x);
  const T a = Abs(x);
  // The sector: how many thresholds |x| reaches.
  std::size_t k = 0;
  while (k < C::kAtnThresholds.size() && !Less(a, C::kAtnThresholds[k])) ++k;
  // w = (|x| - tk) / (1 + |x| tk), the tangent of |x|'s angle less the sector's.
  const T p = Add(Multiply(a, C::kAtnTangents[k]), C::kOne);
  const T w = Divide(Subtract(a, C::kAtnTangents[k]), p);
  T result = Add(Multiply(Polynomial(C::kArctangentSeries, Multiply(w, w)), w), C::kAtnAngles[k]);
  if (!IsZero(result)) SetSign(result, sign);
  return result;
}

// Newton's iteration on x' = x scaled into [0.01, 1) by an even power of ten,
// from a linear first guess; the halved exponent is put back at the end.
template <typename T>
T SquareRoot(T x) {
  using C = Tables<T>;
  if (IsZero(x)) return x;
  if (SignOf(x) != 0) machine::RaiseError(machine::err::kArgumentRange);
  const int e = ExponentOf(x);
  const bool odd = (e & 1) != 0;
  const int result_exponent = (e + 1) / 2 + 64;
  T scaled = x;
  SetExponent(scaled, odd ? 127 : 128);

  const auto& guess = C::kSqrGuesses[(odd ? 0 : 2) + (LeadsWith32OrMore(x) ? 1 : 0)];
  T y = Add(Multiply(guess.a, scaled), guess.b);
  for (int step = 0; step < constants::kSqrNewtonSteps; ++step) {
    // 0.5 s, written s 0.5: the product is the same either way, and with
    // the constant second the working form splits only the constant.
    y = Multiply(Add(Divide(scaled, y), y), C::kHalf);
  }
  // y lies in [0.1, 1) unless it rounded up to exactly 1.
  SetExponent(y, ExponentOf(y) == 129 ? result_exponent + 1 : result_exponent);
  return y;
}

}  // namespace steps
}  // namespace tarn::number
