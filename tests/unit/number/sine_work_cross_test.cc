// SIN and COS on the working form (sine_steps.h: the reduction on x's grid,
// the turn offset and the series each in fewer roundings, the choices by
// conditional moves, the divisions by 2 pi without a correction step)
// against the same steps on the stored form, result and error alike, on
// arguments aimed at the edges of each shortened stretch; a count that the
// arguments do reach those edges; and the uncorrected quotients themselves.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/sine_steps.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::Operands;
using testing::Outcome;
using work::Work;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 20000;  // per shape of argument
#else
constexpr int kRounds = 100000;
#endif

// The shapes of argument, each aimed at one edge.
enum Shape {
  kWholeNumbers,      // 1 .. 10^7, as a counting loop takes them
  kNearQuarterTurns,  // m pi/2 and a few units of the last place beside it
  kNearWholeTurns,    // m 2 pi likewise: reductions to about 0 and 2 pi
  kAnyDigits,         // every mantissa shape, exponents 110 .. 141
  kTiny,              // exponents 1 .. 128
  kHuge,              // exponents near and past the reduction's range
  kShapes
};
const char* const kShapeNames[] = {"whole numbers", "near m pi/2", "near m 2pi",
                                   "any digits",    "tiny",        "huge"};

class Arguments {
 public:
  explicit Arguments(std::uint64_t seed) : gen_(seed), rng_(seed) {}

  DecimalNumber Next(Shape shape) {
    switch (shape) {
      case kWholeNumbers:
        return Signed(Whole(1 + rng_() % 10000000), 10);
      case kNearQuarterTurns:
        return Signed(Nudged(steps::Multiply(Whole(Magnitude()), constants::kHalfPi)), 50);
      case kNearWholeTurns:
        return Signed(Nudged(steps::Multiply(Whole(Magnitude()), constants::kTwoPi)), 50);
      case kAnyDigits:
        return Signed(gen_.Number(110 + gen_.Below(32)), 50);
      case kTiny:
        return Signed(gen_.Number(1 + gen_.Below(128)), 50);
      default:
        if (gen_.Below(2) == 0) return Signed(gen_.Number(250 + gen_.Below(6)), 50);
        return Signed(gen_.Number(128 + kDigits - 3 + gen_.Below(255 - 128 - kDigits + 4)), 50);
    }
  }

 private:
  // A whole number of up to n - 1 digits, most of them short.
  std::uint64_t Magnitude() {
    const int digits = 1 + gen_.Below(kDigits - 1);
    return 1 + rng_() % work::kPowersOfTen[digits];
  }
  static DecimalNumber Whole(std::uint64_t m) {
    const int digits = work::DecimalDigits(m);
    return work::ToDecimal(Work{m * work::kPowersOfTen[kDigits - digits], 128 + digits, 0});
  }
  // x moved by a few units of its last place, or not at all.
  DecimalNumber Nudged(const DecimalNumber& x) {
    Work w = work::FromDecimal(x);
    const auto step = static_cast<std::int64_t>(gen_.Below(9)) - 4;
    const auto m = static_cast<std::uint64_t>(static_cast<std::int64_t>(w.m) + step);
    if (m >= work::kLowest && m < work::kTen) w.m = m;
    return work::ToDecimal(w);
  }
  DecimalNumber Signed(DecimalNumber x, int negative_percent) {
    if (!x.IsZero() && gen_.Below(100) < negative_percent) x.bytes[machine::kSignOffset] = 1;
    return x;
  }

  Operands gen_;
  std::mt19937_64 rng_;
};

Outcome WorkSine(const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = work::SineNumber(work::FromDecimal(x)); });
}
Outcome WorkCosine(const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = work::CosineNumber(work::FromDecimal(x)); });
}
Outcome StoredSine(const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = steps::Sine(x); });
}
Outcome StoredCosine(const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = steps::Cosine(x); });
}
Outcome StoredTangent(const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) {
    const DecimalNumber cosine = steps::Cosine(x);
    r = steps::Divide(steps::Sine(x), cosine);
  });
}
template <void (*F)(DecimalNumber&)>
Outcome Delivered(const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) {
    r = x;
    F(r);
  });
}

TEST(SineWorkCrossCheck, SineAndCosineMatchTheStoredFormSteps) {
  for (int shape = 0; shape < kShapes; ++shape) {
    Arguments args(static_cast<std::uint64_t>(700 + shape));
    for (int i = 0; i < kRounds; ++i) {
      const DecimalNumber x = args.Next(static_cast<Shape>(shape));
      const Outcome sine = WorkSine(x);
      const Outcome want_sine = StoredSine(x);
      ASSERT_EQ(sine, want_sine) << kShapeNames[shape] << ": SIN(" << Hex(x) << ") gave "
                                 << Hex(sine.value) << "E" << sine.error << " want "
                                 << Hex(want_sine.value) << "E" << want_sine.error;
      const Outcome cosine = WorkCosine(x);
      const Outcome want_cosine = StoredCosine(x);
      ASSERT_EQ(cosine, want_cosine)
          << kShapeNames[shape] << ": COS(" << Hex(x) << ") gave " << Hex(cosine.value) << "E"
          << cosine.error << " want " << Hex(want_cosine.value) << "E" << want_cosine.error;
    }
  }
}

TEST(SineWorkCrossCheck, DeliveredFunctionsMatchTheStoredFormSteps) {
  // Through the tables of recent results and the conversions, TAN as the
  // quotient of the two; each argument twice, the second time from the table.
  for (int shape = 0; shape < kShapes; ++shape) {
    Arguments args(static_cast<std::uint64_t>(800 + shape));
    for (int i = 0; i < kRounds / 10; ++i) {
      const DecimalNumber x = args.Next(static_cast<Shape>(shape));
      for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(Delivered<Sin>(x), StoredSine(x)) << kShapeNames[shape] << " " << Hex(x);
        ASSERT_EQ(Delivered<Cos>(x), StoredCosine(x)) << kShapeNames[shape] << " " << Hex(x);
        ASSERT_EQ(Delivered<Tan>(x), StoredTangent(x)) << kShapeNames[shape] << " " << Hex(x);
      }
    }
  }
}

// ExactQuotient against the quotient with its correction step, on dividends
// that make the quotient a whole number or leave it a unit of the last place
// short of one (a = m b / 10^k and its neighbours), and on random ones.
template <std::uint64_t kDivisor>
void CheckExactQuotient(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const std::uint64_t b = kDivisor;
  auto check = [&](std::uint64_t a) {
    if (a < b || a >= 10 * b) return;
    ASSERT_EQ(work::ExactQuotient<kDivisor>::Of(a), work::ScaledQuotient(a, b)) << a << " / " << b;
  };
  for (std::uint64_t m = 1; m < 10; ++m) {
    for (std::uint64_t delta = 0; delta < 3; ++delta) {
      check(m * b + delta);
      check(m * b - delta);
    }
  }
  for (int k = 0; k < kDigits; ++k) {
    const std::uint64_t unit = work::kPowersOfTen[k];
    for (std::uint64_t m = 1; m < 200; ++m) {
      const std::uint64_t a = b / unit * m;  // near a quotient of few digits
      check(a);
      check(a + 1);
      check(a - 1);
    }
  }
  for (int i = 0; i < kRounds; ++i) check(b + rng() % (9 * b));
}

TEST(SineWorkCrossCheck, QuotientsByAConstantNeedNoCorrection) {
  using C = steps::Tables<Work>;
  CheckExactQuotient<C::kTwoPi.m>(900);
  CheckExactQuotient<C::kHalfPi.m>(901);
  CheckExactQuotient<work::kLowest>(902);
  CheckExactQuotient<work::kTen - 1>(903);
  CheckExactQuotient<work::kLowest * 3 + 7>(904);
}

// The stored-form chain's own intermediate values, to tell which edges an
// argument reaches.
enum Edge {
  kReducedOnGrid,    // 2 pi <= |x| < 10^(n-1): the reduction in one integer
  kTurnsAboveX,      // the whole turns rounded to just above |x|
  kReductionRange,   // |x| >= 10^(n-1): the general reduction
  kHalfJustBelow,    // t < 1/2 by less than 10^-6
  kHalfJustAbove,    // t >= 1/2 by less than 10^-6
  kTinyOffset,       // t's alignment to 1/4 drops all its digits
  kSeriesEdge,       // s within two exponents of the series' bound
  kSeriesBelow,      // s below it, or 0
  kLastStepAligned,  // s of exponent 127 (the last sum's alignment of 0)
  kEdges
};
const char* const kEdgeNames[] = {
    "reduced on the grid", "turns above |x|",        "general reduction",
    "t just below 1/2",    "t at or just above 1/2", "t aligned away",
    "s near the bound",    "s below the bound",      "s of exponent 127"};

// SIN's chain (COS's enters it at v = r).
void CountEdges(const DecimalNumber& x, bool sine, std::array<int, kEdges>& seen) {
  using C = steps::Tables<DecimalNumber>;
  const Work w = work::FromDecimal(x);
  if (w.e >= 129 + kDigits - 1) ++seen[kReductionRange];
  try {
    const DecimalNumber r = steps::ReduceTurns(x);
    const bool reduced = !steps::Less(steps::Abs(x), C::kTwoPi);
    if (reduced && w.e < 129 + kDigits - 1) {
      ++seen[kReducedOnGrid];
      if (!r.IsZero() && r.Sign() != x.Sign()) ++seen[kTurnsAboveX];
    }
    const DecimalNumber v = sine ? steps::Subtract(C::kHalfPi, r) : r;
    const DecimalNumber t = FractionDigits(steps::Abs(steps::Divide(v, C::kTwoPi)));
    const Work tw = work::FromDecimal(t);
    const std::uint64_t half = work::kLowest * 5;
    constexpr std::uint64_t kNear = work::kPowersOfTen[kDigits - 6];
    if (tw.e == 128 && tw.m < half && half - tw.m < kNear) ++seen[kHalfJustBelow];
    if (tw.e == 128 && tw.m >= half && tw.m - half < kNear) ++seen[kHalfJustAbove];
    if (!t.IsZero() && tw.e < 128 - kDigits) ++seen[kTinyOffset];
    const DecimalNumber u = steps::Less(t, C::kHalf) ? steps::Subtract(C::kQuarter, t)
                                                     : steps::Subtract(t, C::kThreeQuarters);
    const int se = steps::Multiply(u, u).Exponent();
    constexpr int kBound = work::sine_detail::kSeriesLowestExponent;
    if (se >= kBound && se < kBound + 2) ++seen[kSeriesEdge];
    if (se < kBound) ++seen[kSeriesBelow];
    if (se == 127) ++seen[kLastStepAligned];
  } catch (const machine::BasicError&) {
    // (Errors are compared by the tests above; here the chain stops.)
  }
}

TEST(SineWorkCrossCheck, TheArgumentsReachEveryEdgeOfTheShortenedSteps) {
  std::array<int, kEdges> seen{};
  for (int shape = 0; shape < kShapes; ++shape) {
    Arguments args(static_cast<std::uint64_t>(700 + shape));
    for (int i = 0; i < kRounds / 10; ++i) {
      const DecimalNumber x = args.Next(static_cast<Shape>(shape));
      CountEdges(x, true, seen);
      CountEdges(x, false, seen);
    }
  }
  for (int edge = 0; edge < kEdges; ++edge) {
    EXPECT_GE(seen[edge], 20) << kEdgeNames[edge];
  }
}

}  // namespace
}  // namespace tarn::number
