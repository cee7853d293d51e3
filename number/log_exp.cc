// LOG, LOG10, EXP and the power operator (their steps are in
// elementary_steps.h).
#include <array>
#include <cstdint>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/memo.h"

namespace tarn::number {
namespace {

// The series of LOG and EXP are PositiveSeries: coefficients above zero whose
// exponents never fall from one to the next (what the working form's
// SeriesInRange takes, work_known.h).
template <std::size_t N>
constexpr bool RisingPositive(const std::array<DecimalNumber, N>& c) {
  for (std::size_t k = 0; k < N; ++k) {
    if (c[k].IsZero() || c[k].Sign() != 0) return false;
    if (k > 0 && c[k].Exponent() != c[k - 1].Exponent() &&
        c[k].Exponent() != c[k - 1].Exponent() + 1)
      return false;
  }
  return true;
}
static_assert(RisingPositive(constants::kLogarithmSeries));
static_assert(RisingPositive(constants::kPowerOfTenSeries));

MemoTable<1> logarithm_table;
MemoTable<1> exponential_table;
MemoTable<2> power_table;

// Shared by LOG, LOG10 and "^", which takes the logarithm of its base.
DecimalNumber NaturalLogOf(const DecimalNumber& x) {
  return Memoised(logarithm_table, x, [](const auto& v) { return steps::NaturalLog(v); });
}

// The sign byte's bits in a number's word.
constexpr std::uint64_t kSignBits = [] {
  DecimalNumber mask;
  mask.bytes[machine::kSignOffset] = 0xFF;
  return __builtin_bit_cast(std::uint64_t, mask);  // (the browser build has no std::bit_cast)
}();

// The logarithm of |x| for a plain x other than zero in the working form,
// through the same table (keyed by the bytes of |x|: x's word with the sign
// byte cleared, so that no copy of x is stored a byte at a time and read
// back whole); a fresh result goes on in the working form without a trip
// through the stored one (the two hold the same value).
work::Work NaturalLogOfMagnitudeInWork(const DecimalNumber& x) {
  const MemoTable<1>::Key key{MemoKey(x) & ~kSignBits};
  if (const DecimalNumber* hit = logarithm_table.Find(key)) return work::FromDecimal(*hit);
  const work::Work result = steps::NaturalLog(work::Abs(work::FromDecimal(x)));
  logarithm_table.Enter(key, work::ToDecimal(result));
  return result;
}

}  // namespace

void Log(DecimalNumber& x) {
  x = NaturalLogOf(x);
}

// The quotient by ln 10 in the working form for a plain logarithm (every
// one the chain delivers): its divisor known when compiling, the division is
// a multiplication by a reciprocal.
void Log10(DecimalNumber& x) {
  const DecimalNumber log = NaturalLogOf(x);
  if (work::IsPlain(log)) {
    constexpr work::Work kLn10 = work::FromDecimal(constants::kLn10);
    x = work::ToDecimal(work::Divide(work::FromDecimal(log), kLn10));
    return;
  }
  DecimalNumber result;
  DecimalDivide(log, constants::kLn10, result);
  x = result;
}

void Exp(DecimalNumber& x) {
  x = Memoised(exponential_table, x, [](const auto& v) { return steps::Exponential(v); });
}

// The last exponent of "^" that went the working form's way, as a prepared
// factor: a program raises many bases to one exponent (K ^ 2), and a word
// equal to this one is a plain exponent other than zero whose factor is
// ready.  (The word of no number is all ones: the padding of the 6-byte
// form is zero, and sign byte 0xFF is not plain.)
struct LastExponent {
  std::uint64_t word = ~std::uint64_t{0};
  work::Factor factor;
};
LastExponent last_exponent;

void Power(DecimalNumber& base, const DecimalNumber& exponent) {
  const std::uint64_t exponent_word = MemoKey(exponent);
  const bool known_exponent = exponent_word == last_exponent.word;
  if (!work::IsPlain(base) || (!known_exponent && !work::IsPlain(exponent)) || base.IsZero()) {
    base =
        steps::Power(base, exponent, [](const DecimalNumber& a) { return steps::NaturalLog(a); });
    return;
  }
  // The steps of steps::Power for a plain base that is not zero, written out
  // so that the logarithm goes on to the product and EXP without a trip
  // through the stored form or a second look at the base.
  if (!known_exponent && exponent.IsZero()) {
    base = constants::kOne;
    return;
  }
  const MemoTable<2>::Key key{MemoKey(base), exponent_word};
  if (const DecimalNumber* hit = power_table.Find(key)) {
    base = *hit;
    return;
  }
  const std::uint8_t sign = base.Sign();
  // The exponent as a prepared factor (the same product), ready before the
  // logarithm is.
  if (!known_exponent) {
    last_exponent.factor = work::MakeFactor(work::FromDecimal(exponent));
    last_exponent.word = exponent_word;
  }
  const work::Factor& factor = last_exponent.factor;
  work::Work a = steps::Exponential(work::Multiply(NaturalLogOfMagnitudeInWork(base), factor));
  if (!a.IsZero()) a.sign = sign;
  const DecimalNumber result = work::ToDecimal(a);
  power_table.Enter(key, result);
  base = result;
}

}  // namespace tarn::number
