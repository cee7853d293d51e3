// LOG, LOG10, EXP and "^" on arguments aimed at the shortened steps of the
// working form (work_known.h): every first digit of the mantissa and scale
// row, w = k m exactly 0.d or a few units from it (r zero or tiny), EXP's rest
// z tiny or zero, |y| near 100, powers near overflow, negative bases.  Each
// result and error against the stored-form steps, some against the model;
// then the shortened operations alone against the general ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/work_known.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/power_forms.h"
#include "tests/unit/number/reference_form.h"
#include "tests/unit/number/test_support.h"
#include "tests/unit/number/work_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kSignOffset;
namespace {

using testing::Attempt;
using testing::FromParts;
using testing::Hex;
using testing::Operands;
using testing::Outcome;
using work::Work;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 40000;
constexpr int kModelRounds = 3000;
#else
constexpr int kRounds = 300000;
constexpr int kModelRounds = 30000;
#endif

constexpr std::uint64_t kLowest = work::kLowest;  // 10^(n-1)
constexpr std::uint64_t kTen = work::kTen;        // 10^n

// A tail below 10^(n-1) in the shapes that reach LOG's cases: none (w = 0.d),
// a few units (r tiny, t and s far down), just short of the next digit, or
// any digits.
std::uint64_t Tail(Operands& gen) {
  switch (gen.Below(5)) {
    case 0:
      return 0;
    case 1:
      return 1 + static_cast<std::uint64_t>(gen.Below(1000));
    case 2:
      return kLowest - 1 - static_cast<std::uint64_t>(gen.Below(1000));
    case 3:
      return static_cast<std::uint64_t>(gen.Below(10)) * (kLowest / 10) +
             static_cast<std::uint64_t>(gen.Below(3));
    default: {
      std::uint64_t t = 0;
      for (int i = 1; i < kDigits; ++i) t = t * 10 + static_cast<std::uint64_t>(gen.Below(10));
      return t;
    }
  }
}

// A positive argument of LOG whose scaled mantissa w = k m is d.tail for a
// chosen scale row and digit d, at any exponent.
DecimalNumber LogArgument(Operands& gen) {
  static constexpr std::uint64_t kScale[5] = {5, 3, 2, 2, 1};
  for (;;) {
    const int row = gen.Below(5);
    const std::uint64_t w = static_cast<std::uint64_t>(5 + gen.Below(5)) * kLowest + Tail(gen);
    const std::uint64_t k = kScale[row];
    // m = w / k, rounded either way, where that lands in the row.
    const std::uint64_t m = w / k + static_cast<std::uint64_t>(gen.Below(2));
    if (m < kLowest || m >= kTen) continue;
    const int first = static_cast<int>(m / kLowest);
    if ((first >= 5 ? 4 : first == 4 ? 3 : first - 1) != row) continue;
    const int e = gen.Below(4) == 0 ? 1 + gen.Below(255) : 118 + gen.Below(22);
    return FromParts(m, e, 0);
  }
}

Outcome Delivered(void (*f)(DecimalNumber&), const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) {
    r = x;
    f(r);
  });
}
template <typename F>
Outcome Stored(F f, const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = f(x); });
}

#define EXPECT_SAME(got, want, what)                                                             \
  ASSERT_EQ(got, want) << what << " gave " << Hex((got).value) << "E" << (got).error << " want " \
                       << Hex((want).value) << "E" << (want).error

TEST(LogExpKnownRanges, LogarithmsAtEveryRowDigitAndRest) {
  Operands gen(1100);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber x = LogArgument(gen);
    const Outcome want = Stored([](DecimalNumber v) { return steps::NaturalLog(v); }, x);
    EXPECT_SAME(Delivered(Log, x), want, "LOG(" << Hex(x) << ")");
    const Outcome want10 = Stored(
        [](DecimalNumber v) { return steps::Divide(steps::NaturalLog(v), constants::kLn10); }, x);
    EXPECT_SAME(Delivered(Log10, x), want10, "LOG10(" << Hex(x) << ")");
    if (i < kModelRounds) {
      const Outcome model =
          Attempt([&](DecimalNumber& r) { r = steps::NaturalLog(reference::Form{x}).x; });
      EXPECT_SAME(Delivered(Log, x), model, "LOG(" << Hex(x) << ") by the model");
    }
  }
}

// An argument of EXP whose y = x log10(e) has few digits below its tenths (z
// tiny or zero), lies near 100 (the error's boundary) or near 0, or is any
// number of ordinary size; either sign.
DecimalNumber ExpArgument(Operands& gen) {
  const std::uint8_t sign = static_cast<std::uint8_t>(gen.Below(2));
  switch (gen.Below(4)) {
    case 0: {
      // y = T / 10 for T below 1000, plus a few units of some low place,
      // turned back into x.
      const std::uint64_t t = 1 + static_cast<std::uint64_t>(gen.Below(999));
      const int digits = work::DecimalDigits(t);
      std::uint64_t y = t * work::kPowersOfTen[kDigits - digits];
      y += static_cast<std::uint64_t>(gen.Below(3)) * work::kPowersOfTen[gen.Below(6)];
      if (y >= kTen) y = kTen - 1;
      return steps::Divide(FromParts(y, 127 + digits, sign), constants::kLog10E);
    }
    case 1: {
      // |x| within a few thousand units of 100 / log10(e).
      const DecimalNumber limit = steps::Divide(testing::N("100"), constants::kLog10E);
      Work w = work::FromDecimal(limit);
      w.m += static_cast<std::uint64_t>(gen.Below(4000)) - 2000;
      w.sign = sign;
      return work::ToDecimal(w);
    }
    case 2:
      return FromParts(kLowest + static_cast<std::uint64_t>(gen.Below(1 << 20)), 1 + gen.Below(128),
                       sign);
    default: {
      DecimalNumber x = gen.Number(110 + gen.Below(22));
      if (!x.IsZero()) x.bytes[kSignOffset] = sign;
      return x;
    }
  }
}

TEST(LogExpKnownRanges, ExponentialsWithTinyRestsAndNearTheirLimit) {
  Operands gen(1200);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber x = ExpArgument(gen);
    const Outcome want = Stored([](DecimalNumber v) { return steps::Exponential(v); }, x);
    EXPECT_SAME(Delivered(Exp, x), want, "EXP(" << Hex(x) << ")");
    if (i < kModelRounds) {
      const Outcome model =
          Attempt([&](DecimalNumber& r) { r = steps::Exponential(reference::Form{x}).x; });
      EXPECT_SAME(Delivered(Exp, x), model, "EXP(" << Hex(x) << ") by the model");
    }
  }
}

using testing::DeliveredPower;
using testing::StoredPower;

TEST(LogExpKnownRanges, PowersOfEveryKindOfBase) {
  // Bases as LOG's arguments above, of either sign, and powers of ten;
  // exponents small integers, fractions, huge (error 105 from the product),
  // or ones that take the result close to EXP's limit (error 5).
  Operands gen(1300);
  for (int i = 0; i < kRounds; ++i) {
    DecimalNumber base =
        gen.Below(8) == 0 ? FromParts(kLowest, 1 + gen.Below(255), 0) : LogArgument(gen);
    base.bytes[kSignOffset] = static_cast<std::uint8_t>(gen.Below(3) == 0 ? 1 : 0);
    DecimalNumber exponent;
    switch (gen.Below(5)) {
      case 0:
        exponent = FromParts(static_cast<std::uint64_t>(1 + gen.Below(9)) * kLowest, 129,
                             static_cast<std::uint8_t>(gen.Below(2)));
        break;
      case 1: {
        // 99.99... / log10 |base|, give or take some units.
        DecimalNumber magnitude = base;
        magnitude.bytes[kSignOffset] = 0;
        const DecimalNumber log10 = steps::Divide(steps::NaturalLog(magnitude), constants::kLn10);
        if (log10.IsZero()) continue;
        Work w = work::FromDecimal(steps::Divide(testing::N("99.9999"), log10));
        w.m = std::min(kTen - 1, std::max(kLowest, w.m + gen.Below(2000) - 1000));
        exponent = work::ToDecimal(w);
        break;
      }
      case 2:
        exponent = gen.Number(245 + gen.Below(11));
        break;
      default:
        exponent = gen.Number(120 + gen.Below(12));
        break;
    }
    EXPECT_SAME(DeliveredPower(base, exponent), StoredPower(base, exponent),
                Hex(base) << "^ " << Hex(exponent));
  }
}

TEST(LogExpKnownRanges, SplitOfTheScaledMantissaIsTheGeneralOne) {
  Operands gen(1400);
  for (int i = 0; i < kRounds; ++i) {
    Work m = work::FromDecimal(LogArgument(gen));
    m.e = 128;
    const auto row = static_cast<std::size_t>(std::min(work::FirstDigit(m), 5) - 1);
    const work::LogSplit got = work::SplitLogScaled(m, row);
    const steps::LogSplitOf<Work> want = steps::SplitLogScaled<Work>(m, row);
    const DecimalNumber x = work::ToDecimal(m);
    ASSERT_EQ(got.d, want.d) << Hex(x);
    ASSERT_EQ(work::ToDecimal(got.r), work::ToDecimal(want.r)) << Hex(x);
    ASSERT_EQ(work::ToDecimal(got.denominator), work::ToDecimal(want.denominator)) << Hex(x);
  }
}

TEST(LogExpKnownRanges, SumsBelowAConstantAreTheGeneralSums) {
  // Every coefficient the series add, and terms p of every exponent below
  // theirs (zero among them).
  std::vector<DecimalNumber> constants;
  for (const DecimalNumber& c : constants::kLogarithmSeries) constants.push_back(c);
  for (const DecimalNumber& c : constants::kPowerOfTenSeries) constants.push_back(c);
  Operands gen(1500);
  for (int i = 0; i < kRounds; ++i) {
    const Work c = work::FromDecimal(
        constants[static_cast<std::size_t>(gen.Below(static_cast<int>(constants.size())))]);
    // Any p below c's exponent: no coefficient reaches 0.9 of its decade.
    Work p{};
    if (gen.Below(20) != 0) {
      p = work::FromDecimal(bcd::Make(gen.Mantissa(), 0, 128));
      p.e = std::max(1, c.e - 1 - gen.Below(kDigits + 4));
    }
    const Work got = work::AddBelow(p, c);
    const Work want = work::Add(p, c);
    ASSERT_EQ(work::ToDecimal(got), work::ToDecimal(want))
        << Hex(work::ToDecimal(p)) << "+ " << Hex(work::ToDecimal(c));
  }
}

TEST(LogExpKnownRanges, SeriesInRangeAreTheGeneralPolynomials) {
  // LOG's series for s below 0.01 and EXP's for s below 0.1, at every
  // exponent the shortened steps take (most near the top, and where the
  // alignment runs past the last digit), against Horner's rule by the
  // general operations.
  const auto& log_series = steps::Tables<Work>::kLogarithmSeries;
  const auto& exp_series = steps::Tables<Work>::kPowerOfTenSeries;
  Operands gen(1600);
  for (int i = 0; i < kRounds; ++i) {
    const bool log = gen.Below(2) == 0;
    const int top = log ? 126 : 127;
    const int e = gen.Below(2) == 0 ? 2 + gen.Below(top - 1) : top - gen.Below(kDigits + 6);
    const Work s = work::FromDecimal(bcd::Make(gen.Mantissa(), 0, static_cast<std::uint8_t>(e)));
    ASSERT_TRUE(work::TermsInRange(s));
    const Work got = log ? work::SeriesInRange(log_series, s) : work::SeriesInRange(exp_series, s);
    const Work want = log ? steps::Polynomial(log_series, s) : steps::Polynomial(exp_series, s);
    ASSERT_EQ(work::ToDecimal(got), work::ToDecimal(want))
        << (log ? "LOG" : "EXP") << " series at " << Hex(work::ToDecimal(s));
  }
}

TEST(LogExpKnownRanges, ShortProductsWithoutBranchesAreTheGeneralOnes) {
  // Operands of every shape and sign at every exponent sum, zero among them
  // (where the product overflows, vanishes or is zero the general steps are
  // taken), the factor plain or prepared.
  Operands gen(1700);
  for (int i = 0; i < kRounds; ++i) {
    const Work a = work::FromDecimal(gen.Number());
    const Work b = work::FromDecimal(gen.Near(work::ToDecimal(a)));
    const Work c = work::FromDecimal(gen.Partner(work::ToDecimal(a)));
    for (const Work& y : {b, c}) {
      const auto got = [&](DecimalNumber& r) {
        r = work::ToDecimal(gen.Below(2) == 0
                                ? work::MultiplyShortWithoutBranches(a, y)
                                : work::MultiplyShortWithoutBranches(a, work::MakeFactor(y)));
      };
      const auto want = [&](DecimalNumber& r) {
        r = work::ToDecimal(work::MultiplyShortProduct(a, y));
      };
      EXPECT_SAME(Attempt(got), Attempt(want),
                  Hex(work::ToDecimal(a)) << "* " << Hex(work::ToDecimal(y)));
    }
  }
}

}  // namespace
}  // namespace tarn::number
