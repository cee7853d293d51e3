// LOG's sum after its series in the working form (work_known.h): the table
// of (e - 128) ln 10 against the general product for every exponent byte, the
// shortened sum against the general operations for every t exponent, leading
// digit, tenths digit and scale row, and LOG, LOG10 and "^" on arguments
// where the sum nearly cancels (near 1, 0.2, 1/3, 0.5 and the powers of ten)
// against the stored-form steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/work_known.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/power_forms.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kSignOffset;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::Operands;
using testing::Outcome;
using work::Work;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 40000;
#else
constexpr int kRounds = 400000;
#endif

constexpr std::uint64_t kLowest = work::kLowest;  // 10^(n-1)
constexpr std::uint64_t kTen = work::kTen;        // 10^n

std::string Shown(const Work& w) {
  return Hex(work::ToDecimal(w));
}

TEST(LogSum, ExponentLogarithmsAreTheGeneralProducts) {
  constexpr std::type_identity<Work> kForm{};
  for (int e = 1; e <= 255; ++e) {
    const Work got = ExponentLogarithm(e, kForm);
    const Work want = steps::ExponentLogarithm<Work>(e, kForm);
    ASSERT_EQ(work::ToDecimal(got), work::ToDecimal(want)) << "exponent byte " << e;
    ASSERT_EQ(got.sign, want.sign) << "exponent byte " << e;
  }
}

// A mantissa in the shapes that reach the roundings: a leading digit and any
// digits, a few units above or below a round value, all nines.
std::uint64_t Mantissa(Operands& gen, std::uint64_t low, std::uint64_t high) {
  const std::uint64_t span = high - low;
  switch (gen.Below(4)) {
    case 0:
      return low + static_cast<std::uint64_t>(gen.Below(1000)) % span;
    case 1:
      return high - 1 - static_cast<std::uint64_t>(gen.Below(1000)) % span;
    default: {
      std::uint64_t m = 0;
      for (int i = 0; i < kDigits; ++i) m = m * 10 + static_cast<std::uint64_t>(gen.Below(10));
      return low + m % span;
    }
  }
}

TEST(LogSum, ShortenedSumsAreTheGeneralSums) {
  // t at every exponent LOG's head gives it, with and without the product's
  // leading zero; the series as LOG's steps compute it from t; every tenths
  // digit, row and exponent byte (g positive, negative and zero).
  Operands gen(2100);
  int shortened = 0;
  for (int i = 0; i < kRounds; ++i) {
    const int te = 127 - gen.Below(kDigits);  // 128 - n .. 127
    const Work t{Mantissa(gen, kLowest, kTen), te, 0};
    const Work series =
        steps::PositiveSeries(steps::Tables<Work>::kLogarithmSeries, work::Multiply(t, t));
    const int d = 5 + gen.Below(5);
    const auto row = static_cast<std::size_t>(gen.Below(5));
    const int e = gen.Below(3) == 0 ? 128 : 1 + gen.Below(255);
    const Work g = ExponentLogarithm(e, std::type_identity<Work>{});
    const Work want = steps::LogSumSteps(series, t, d, row, g);
    if (!LogSumInRange(t, d)) {
      ASSERT_TRUE(d == 9 && te == 127 && t.m >= 5 * kLowest) << Shown(t);
      continue;
    }
    ++shortened;
    const Work got = KnownLogSum(series, t, d, row, g);
    ASSERT_EQ(work::ToDecimal(got), work::ToDecimal(want))
        << "t " << Shown(t) << "series " << Shown(series) << "d " << d << " row " << row << " e "
        << e;
  }
  EXPECT_GT(shortened, kRounds * 9 / 10);
}

TEST(LogSum, NoShortenedSumForZeroT) {
  EXPECT_FALSE(LogSumInRange(Work{}, 5));
  EXPECT_FALSE(LogSumInRange(Work{5 * kLowest, 127, 0}, 9));
  EXPECT_TRUE(LogSumInRange(Work{5 * kLowest - 1, 127, 0}, 9));
  EXPECT_TRUE(LogSumInRange(Work{5 * kLowest, 126, 0}, 9));
  EXPECT_TRUE(LogSumInRange(Work{9 * kLowest, 127, 0}, 8));
}

// A positive argument whose mantissa lies a few units (of some place) from
// one of the points where LOG's sum cancels or its head changes row: 0.1,
// 0.2, 1/3, 0.5 and 1 (all nines); at any exponent, most near 1 and 10.
DecimalNumber NearCancellation(Operands& gen) {
  static constexpr std::uint64_t kPoints[] = {kLowest,      2 * kLowest, kTen / 3,
                                              kTen / 3 + 1, 5 * kLowest, kTen};
  const std::uint64_t point = kPoints[gen.Below(6)];
  const std::uint64_t place = work::kPowersOfTen[static_cast<std::size_t>(gen.Below(kDigits))];
  const std::uint64_t offset = static_cast<std::uint64_t>(gen.Below(50)) * place;
  std::uint64_t m = gen.Below(2) == 0 ? point + offset : point - offset;
  if (m < kLowest) m = kLowest + static_cast<std::uint64_t>(gen.Below(3));
  if (m >= kTen) m = kTen - 1 - static_cast<std::uint64_t>(gen.Below(3));
  const int e = gen.Below(4) == 0 ? 1 + gen.Below(255) : 127 + gen.Below(4);
  return work::ToDecimal(Work{m, e, 0});
}

#define EXPECT_SAME(got, want, what)                                                             \
  ASSERT_EQ(got, want) << what << " gave " << Hex((got).value) << "E" << (got).error << " want " \
                       << Hex((want).value) << "E" << (want).error

TEST(LogSum, LogarithmsWhereTheSumCancels) {
  Operands gen(2200);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber x = NearCancellation(gen);
    const Outcome want = Attempt([&](DecimalNumber& r) { r = steps::NaturalLog(x); });
    const Outcome got = Attempt([&](DecimalNumber& r) {
      r = x;
      Log(r);
    });
    EXPECT_SAME(got, want, "LOG(" << Hex(x) << ")");
    const Outcome want10 = Attempt(
        [&](DecimalNumber& r) { r = steps::Divide(steps::NaturalLog(x), constants::kLn10); });
    const Outcome got10 = Attempt([&](DecimalNumber& r) {
      r = x;
      Log10(r);
    });
    EXPECT_SAME(got10, want10, "LOG10(" << Hex(x) << ")");
  }
}

TEST(LogSum, PowersOfCountsAndOfBasesNearOne) {
  // Whole-number bases (as a counting loop takes them) and bases near the
  // points above, either sign, to whole exponents 1..255 (either sign) and
  // fractions; errors (5 from EXP's limit, 105 from the product) compared too.
  Operands gen(2300);
  for (int i = 0; i < kRounds / 4; ++i) {
    DecimalNumber base = gen.Below(2) == 0
                             ? WordToDecimal(static_cast<std::uint16_t>(1 + gen.Below(65535)))
                             : NearCancellation(gen);
    if (gen.Below(4) == 0) base.bytes[kSignOffset] = 1;
    DecimalNumber exponent;
    if (gen.Below(3) != 0) {
      exponent = WordToDecimal(static_cast<std::uint16_t>(1 + gen.Below(255)));
    } else {
      exponent = work::ToDecimal(Work{Mantissa(gen, kLowest, kTen), 126 + gen.Below(4), 0});
    }
    if (gen.Below(3) == 0) exponent.bytes[kSignOffset] = 1;
    EXPECT_SAME(testing::DeliveredPower(base, exponent), testing::StoredPower(base, exponent),
                Hex(base) << "^ " << Hex(exponent));
  }
}

}  // namespace
}  // namespace tarn::number
