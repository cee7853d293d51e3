// The joined stretches of SIN's working-form chain (sine_steps.h,
// work_known.h) against the steps they stand for: the turn offset taken from
// pi/2 - r's digits against the stored-form division, fraction and offset;
// the leading-zero bound against the product it predicts; the last product
// rounded into the stored digits against the product and the conversion; and
// SIN and COS delivered in the stored form against the stored-form chain, on
// arguments aimed at the edges of each joined stretch.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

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
using Stored = steps::Tables<DecimalNumber>;
namespace sd = work::sine_detail;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 30000;
#else
constexpr int kRounds = 300000;
#endif

constexpr std::uint64_t kP = sd::kHalfTurnP;  // 2 pi's mantissa

// u = 1/4 - t or t - 3/4 for t = |v / 2 pi|, v = W 10^(1-n) with w's sign, by
// the stored-form steps.
DecimalNumber StoredOffset(std::int64_t w) {
  const bool negative = w < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(w) : w;
  const DecimalNumber v = work::ToDecimal(
      work::Normalise(magnitude, 129, static_cast<std::uint8_t>(negative && magnitude != 0)));
  const DecimalNumber t = FractionDigits(steps::Abs(steps::Divide(v, Stored::kTwoPi)));
  return steps::Less(t, Stored::kHalf) ? steps::Subtract(Stored::kQuarter, t)
                                       : steps::Subtract(t, Stored::kThreeQuarters);
}

// Digits W at the edges of the joined turn offset: the bounds where W 10^j
// reaches P, the ends of each bit length, the W whose t lies within a few
// units of 1/4, 1/2 and 3/4 (where the offset changes sides and signs), and
// the ends of the range (pi/2 - r has fewer than n + 1 digits).
std::vector<std::uint64_t> OffsetEdges() {
  std::vector<std::uint64_t> edges = {0, 1, 2, 3, kP - 2, kP - 1, kP, kP + 1, work::kTen - 1};
  for (int j = 0; j <= kDigits; ++j) {
    const std::uint64_t bound = (kP + work::kPowersOfTen[j] - 1) / work::kPowersOfTen[j];
    for (std::uint64_t d = 0; d < 3; ++d) {
      edges.push_back(bound + d);
      edges.push_back(bound - d);
    }
  }
  for (int bits = 1; bits < 64 - std::countl_zero(kP); ++bits) {
    edges.push_back((std::uint64_t{1} << bits) - 1);
    edges.push_back(std::uint64_t{1} << bits);
  }
  for (std::uint64_t quarters = 1; quarters <= 3; ++quarters) {
    for (int j = 0; j < kDigits; ++j) {
      const std::uint64_t w = kP * quarters / 4 / work::kPowersOfTen[j];
      for (std::uint64_t d = 0; d < 40; ++d) {
        edges.push_back(w + d);
        if (w > d) edges.push_back(w - d);
      }
    }
  }
  return edges;
}

void CheckOffset(std::int64_t w) {
  Work u;
  const std::uint64_t magnitude = w < 0 ? 0 - static_cast<std::uint64_t>(w) : w;
  const DecimalNumber want = StoredOffset(w);
  if (sd::HalfTurnOffset(w, u)) {
    ASSERT_EQ(Hex(work::ToDecimal(u)), Hex(want)) << "W " << magnitude << (w < 0 ? " (-)" : "");
  } else {
    // Left to the general steps: no digits, t of a whole turn or more, or a
    // u of 0.
    ASSERT_TRUE(magnitude == 0 || magnitude >= kP || want.IsZero()) << "W " << magnitude;
  }
}

TEST(SineStretchCrossCheck, TurnOffsetFromTheDigitsOfPiHalfLessR) {
  for (const std::uint64_t w : OffsetEdges()) {
    CheckOffset(static_cast<std::int64_t>(w));
    CheckOffset(-static_cast<std::int64_t>(w));
  }
  // W whose quotient W 10^n / P lies just below a half unit, within the
  // margin (5 10^-k units) where the alignment's second rounding decides T:
  // found by trial among W of each length.
  std::mt19937_64 search(1204);
  for (int digits = 6; digits <= kDigits; ++digits) {
    const std::uint64_t low = work::kPowersOfTen[digits - 1];
    const std::uint64_t span = std::min(work::kPowersOfTen[digits], kP) - low;
    const auto margin =
        static_cast<unsigned __int128>(5) * kP / work::kPowersOfTen[kDigits - digits];
    int found = 0;
    for (int trial = 0; trial < 4000000 && found < 200; ++trial) {
      const std::uint64_t w = low + search() % span;
      const auto rest = static_cast<unsigned __int128>(w) * work::kTen % kP;
      if (rest >= kP / 2 || kP / 2 - rest > margin) continue;
      ++found;
      CheckOffset(static_cast<std::int64_t>(w));
      CheckOffset(-static_cast<std::int64_t>(w));
    }
    EXPECT_GE(found, digits >= 7 ? 50 : 5) << digits << " digits";
  }
  // Random W of every length, as pi/2 - r gives them.
  std::mt19937_64 rng(1201);
  for (int i = 0; i < kRounds; ++i) {
    const int digits = 1 + static_cast<int>(rng() % kDigits);
    const std::uint64_t w = 1 + rng() % std::min(work::kPowersOfTen[digits], kP - 1);
    CheckOffset(rng() % 2 == 0 ? static_cast<std::int64_t>(w) : -static_cast<std::int64_t>(w));
  }
}

TEST(SineStretchCrossCheck, LeadingZeroBoundPredictsTheProduct) {
  constexpr std::uint64_t kLeadingZeroBelow = sd::kLeadingZeroBelow;
  std::mt19937_64 rng(1202);
  auto check = [&](std::uint64_t a, std::uint64_t b) {
    if (a < work::kLowest || a >= work::kTen) return;
    const work::Factor f = work::MakeFactor(Work{b, 128, 0});
    const bool zero = work::ScaledProduct(a, f) < kLeadingZeroBelow;
    ASSERT_EQ(a < sd::LeadingZeroBound(b), zero) << a << " x " << b;
  };
  for (int i = 0; i < kRounds; ++i) {
    // b of every shape, among them the ends of the range.
    std::uint64_t b = work::kLowest + rng() % (work::kTen - work::kLowest);
    if (i % 7 == 0) b = i % 2 == 0 ? work::kLowest + i % 5 : work::kTen - 1 - i % 5;
    volatile std::uint64_t opaque = b;  // the run-time division
    const std::uint64_t bound = sd::LeadingZeroBound(opaque);
    for (std::uint64_t d = 0; d < 3; ++d) {
      check(bound + d, b);
      check(bound - 1 - d, b);
    }
    check(work::kLowest + rng() % (work::kTen - work::kLowest), b);
  }
}

TEST(SineStretchCrossCheck, LastProductRoundedIntoTheStoredDigits) {
  std::mt19937_64 rng(1203);
  int rounded_to_one = 0;
  auto check = [&](std::uint64_t am, std::uint64_t bm, int ae, int be, std::uint8_t sign) {
    const Work a{am, ae, sign};
    const Work b{bm, be, static_cast<std::uint8_t>(rng() % 2)};
    const Outcome got =
        Attempt([&](DecimalNumber& r) { r = work::KnownProductNumber(a, work::MakeFactor(b)); });
    const Outcome want =
        Attempt([&](DecimalNumber& r) { r = work::ToDecimal(work::KnownMultiply(a, b)); });
    ASSERT_EQ(got, want) << am << "e" << ae << " x " << bm << "e" << be << ": " << Hex(got.value)
                         << " want " << Hex(want.value);
    if (want.error == 0 && work::FromDecimal(want.value).m == work::kLowest &&
        am * 10 > work::kTen && bm * 10 > work::kTen) {
      ++rounded_to_one;
    }
  };
  for (int i = 0; i < kRounds; ++i) {
    const std::uint64_t am = work::kLowest + rng() % (work::kTen - work::kLowest);
    const int ae = 2 + static_cast<int>(rng() % 252);
    // The exponents of the product within [2, 254], at its ends often.
    const int low = std::max(2, 130 - ae);
    const int high = std::min(254, 382 - ae);
    int be = low + static_cast<int>(rng() % (high - low + 1));
    if (i % 5 == 0) be = i % 2 == 0 ? low : high;
    const std::uint64_t bm = work::kLowest + rng() % (work::kTen - work::kLowest);
    const auto sign = static_cast<std::uint8_t>(rng() % 2);
    check(am, bm, ae, be, sign);
    // b just below the leading-zero bound of a: products just short of a
    // power of ten, some of which round up to it.
    const std::uint64_t below = sd::LeadingZeroBound(am) - 1 - rng() % 2;
    if (below >= work::kLowest && below < work::kTen) check(am, below, ae, be, sign);
  }
  EXPECT_GE(rounded_to_one, 20);
}

TEST(SineStretchCrossCheck, SquareByOneDivision) {
  std::mt19937_64 rng(1205);
  auto check = [&](std::uint64_t m, int e) {
    if (m < work::kLowest || m >= work::kTen) return;
    const Work a{m, e, static_cast<std::uint8_t>(rng() % 2)};
    const Outcome got =
        Attempt([&](DecimalNumber& r) { r = work::ToDecimal(work::KnownSquare(a)); });
    const Outcome want =
        Attempt([&](DecimalNumber& r) { r = work::ToDecimal(work::KnownMultiply(a, a)); });
    ASSERT_EQ(got, want) << m << "e" << e << ": " << Hex(got.value) << " want " << Hex(want.value);
  };
  // The ends of the mantissas, the square's leading-zero edge, and squares
  // just short of a power of ten (rounding up to it), at exponents whose
  // products lie within [2, 254].
  const std::uint64_t edges[] = {work::kLowest, work::kTen - 1, work::kSquareZeroBelow};
  for (int i = 0; i < kRounds; ++i) {
    const int e = 65 + static_cast<int>(rng() % 127);
    const std::uint64_t edge = edges[i % 3];
    check(edge + rng() % 1000, e);
    check(edge - 1 - rng() % 1000, e);
    check(work::kLowest + rng() % (work::kTen - work::kLowest), e);
  }
}

// Arguments for the whole chain, each shape aimed at one joined stretch.
enum Shape {
  kCounting,     // 1 .. 10^7 and on to 10^(n-1), as counting loops take them
  kNearHalf,     // t = |(pi/2 - r) / 2 pi| within a few units of 1/2
  kNearQuarter,  // m pi/2 beside a few units: offsets near 0, signs of both kinds
  kAnyNumber,    // every exponent and mantissa shape
  kShapes
};

class Arguments {
 public:
  explicit Arguments(std::uint64_t seed) : gen_(seed), rng_(seed) {}

  DecimalNumber Next(Shape shape) {
    switch (shape) {
      case kCounting: {
        const std::uint64_t top = rng_() % 2 == 0 ? 10000000 : work::kPowersOfTen[kDigits - 1] - 1;
        return Signed(Whole(1 + rng_() % top));
      }
      case kNearHalf: {
        // x = m 2 pi + 3 pi/2 (v = -pi) or m 2 pi - pi/2 (v = pi).
        const DecimalNumber turns = steps::Multiply(Whole(Magnitude()), constants::kTwoPi);
        const DecimalNumber three_halves = steps::Multiply(constants::kHalfPi, Whole(3));
        const DecimalNumber x = rng_() % 2 == 0 ? steps::Add(turns, three_halves)
                                                : steps::Subtract(turns, constants::kHalfPi);
        return Signed(Nudged(x));
      }
      case kNearQuarter:
        return Signed(Nudged(steps::Multiply(Whole(Magnitude()), constants::kHalfPi)));
      default:
        return Signed(gen_.Number());
    }
  }

 private:
  std::uint64_t Magnitude() {
    const int digits = 1 + gen_.Below(kDigits - 2);
    return 1 + rng_() % work::kPowersOfTen[digits];
  }
  static DecimalNumber Whole(std::uint64_t m) {
    const int digits = work::DecimalDigits(m);
    return work::ToDecimal(Work{m * work::kPowersOfTen[kDigits - digits], 128 + digits, 0});
  }
  DecimalNumber Nudged(const DecimalNumber& x) {
    if (x.IsZero()) return x;
    Work w = work::FromDecimal(x);
    const auto step = static_cast<std::int64_t>(gen_.Below(41)) - 20;
    const auto m = static_cast<std::uint64_t>(static_cast<std::int64_t>(w.m) + step);
    if (m >= work::kLowest && m < work::kTen) w.m = m;
    return work::ToDecimal(w);
  }
  DecimalNumber Signed(DecimalNumber x) {
    if (!x.IsZero() && gen_.Below(3) == 0) x.bytes[machine::kSignOffset] ^= 1;
    return x;
  }

  Operands gen_;
  std::mt19937_64 rng_;
};

// Whether SIN's t for x lies within 10^-6 of 1/2, by the stored-form steps.
bool NearHalf(const DecimalNumber& x) {
  const DecimalNumber v = steps::Subtract(Stored::kHalfPi, steps::ReduceTurns(x));
  const Work t = work::FromDecimal(FractionDigits(steps::Abs(steps::Divide(v, Stored::kTwoPi))));
  const std::uint64_t half = 5 * work::kLowest;
  const std::uint64_t distance = t.m > half ? t.m - half : half - t.m;
  return t.e == 128 && distance < work::kPowersOfTen[kDigits - 6];
}

TEST(SineStretchCrossCheck, SineAndCosineInTheStoredFormMatchTheStoredFormSteps) {
  const char* const names[] = {"counting", "t near 1/2", "near m pi/2", "any number"};
  int near_half = 0;
  for (int shape = 0; shape < kShapes; ++shape) {
    Arguments args(static_cast<std::uint64_t>(1300 + shape));
    for (int i = 0; i < kRounds; ++i) {
      const DecimalNumber x = args.Next(static_cast<Shape>(shape));
      const Outcome sine =
          Attempt([&](DecimalNumber& r) { r = work::SineNumber(work::FromDecimal(x)); });
      const Outcome want_sine = Attempt([&](DecimalNumber& r) { r = steps::Sine(x); });
      ASSERT_EQ(sine, want_sine) << names[shape] << ": SIN(" << Hex(x) << ") gave "
                                 << Hex(sine.value) << "E" << sine.error << " want "
                                 << Hex(want_sine.value) << "E" << want_sine.error;
      if (shape == kNearHalf && want_sine.error == 0 && NearHalf(x)) ++near_half;
      if (i % 4 != 0) continue;
      const Outcome cosine =
          Attempt([&](DecimalNumber& r) { r = work::CosineNumber(work::FromDecimal(x)); });
      const Outcome want_cosine = Attempt([&](DecimalNumber& r) { r = steps::Cosine(x); });
      ASSERT_EQ(cosine, want_cosine)
          << names[shape] << ": COS(" << Hex(x) << ") gave " << Hex(cosine.value) << "E"
          << cosine.error << " want " << Hex(want_cosine.value) << "E" << want_cosine.error;
    }
  }
  EXPECT_GE(near_half, 100);
}

}  // namespace
}  // namespace tarn::number
