// EXP's first steps in the working form (exp_steps.h) and its last short
// product (work_known.h) against the general steps: y = x log10(e) split
// into whole, tenths and rest where y sits on a tenths or whole boundary,
// where the product of the mantissas is at its leading-zero boundary or
// rounds up to 1, where the rest is zero or tiny, where |y| is close to 100;
// then EXP and "^" on the arguments K ^ 2, K ^ 1.5 and EXP(2 LOG(K)) make,
// against the stored-form steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/exp_steps.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/power_forms.h"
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
constexpr int kRounds = 30000;
#else
constexpr int kRounds = 300000;
#endif

constexpr std::uint64_t kLowest = work::kLowest;  // 10^(n-1)
constexpr std::uint64_t kTen = work::kTen;        // 10^n

// x with the mantissa moved by delta units, kept within one exponent.
DecimalNumber Nudged(const DecimalNumber& x, std::int64_t delta) {
  Work w = work::FromDecimal(x);
  if (w.IsZero()) return x;
  const auto m = static_cast<std::int64_t>(w.m) + delta;
  w.m = static_cast<std::uint64_t>(
      std::clamp<std::int64_t>(m, static_cast<std::int64_t>(kLowest), kTen - 1));
  return work::ToDecimal(w);
}

// An argument of EXP aimed at one of the split's cases; either sign.
DecimalNumber SplitArgument(Operands& gen) {
  const auto sign = static_cast<std::uint8_t>(gen.Below(2));
  DecimalNumber x;
  switch (gen.Below(6)) {
    case 0: {
      // y = T / 10 for T below 1000 (a whole or tenths boundary, the rest
      // zero), or a few units of some low place from it (the rest tiny).
      const std::uint64_t t = 1 + static_cast<std::uint64_t>(gen.Below(999));
      const int digits = work::DecimalDigits(t);
      std::uint64_t y = t * work::kPowersOfTen[kDigits - digits];
      if (gen.Below(2) == 0)
        y += static_cast<std::uint64_t>(gen.Below(30)) * work::kPowersOfTen[gen.Below(kDigits - 2)];
      y = std::min(y, kTen - 1);
      x = steps::Divide(FromParts(y, 127 + digits, 0), constants::kLog10E);
      x = Nudged(x, gen.Below(5) - 2);
      break;
    }
    case 1: {
      // x.m where x.m L crosses 10^(2n-1): the leading zero's boundary, and
      // below it the rounding up to 1.
      const std::uint64_t l = work::FromDecimal(constants::kLog10E).m;
      const auto boundary =
          static_cast<std::uint64_t>((static_cast<unsigned __int128>(kTen) * kLowest + l - 1) / l);
      x = FromParts(boundary, gen.Below(2) == 0 ? 127 + gen.Below(5) : 3 + gen.Below(129), 0);
      x = Nudged(x, gen.Below(2) == 0 ? gen.Below(7) - 5 : gen.Below(4001) - 2000);
      break;
    }
    case 2: {
      // |y| close to 100, 10, 1 and 0.1.
      static const char* const kPowers[] = {"100", "10", "1", ".1"};
      x = steps::Divide(testing::N(kPowers[gen.Below(4)]), constants::kLog10E);
      x = Nudged(x, gen.Below(4001) - 2000);
      break;
    }
    case 3: {
      // Exponents at and beyond the ends of the shortened way, zero among
      // them.
      static constexpr int kExponents[] = {1, 2, 3, 126, 127, 128, 131, 132, 133, 200};
      x = gen.Number(kExponents[gen.Below(10)]);
      break;
    }
    default:
      x = gen.Number(125 + gen.Below(7));
      break;
  }
  if (!x.IsZero()) x.bytes[kSignOffset] = sign;
  return x;
}

struct SplitOutcome {
  bool negative = false;
  int whole = 0;
  int tenths = 0;
  DecimalNumber rest;
  int error = 0;
  friend bool operator==(const SplitOutcome&, const SplitOutcome&) = default;
};
template <typename F>
SplitOutcome SplitBy(F f) {
  try {
    return f();
  } catch (const machine::BasicError& e) {
    SplitOutcome out;
    out.error = e.code;
    return out;
  }
}
std::ostream& operator<<(std::ostream& os, const SplitOutcome& s) {
  return os << (s.negative ? "-" : "+") << s.whole << "." << s.tenths << " + " << Hex(s.rest)
            << " E" << s.error;
}

TEST(ExpSplit, WorkingFormSplitIsTheStoredFormSplit) {
  Operands gen(2100);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber x = SplitArgument(gen);
    const SplitOutcome want = SplitBy([&] {
      const auto s = steps::SplitExponent(x);
      return SplitOutcome{s.negative, s.whole, s.tenths, s.rest, 0};
    });
    const SplitOutcome got = SplitBy([&] {
      const auto s = work::SplitExponent(work::FromDecimal(x));
      return SplitOutcome{s.negative, s.whole, s.tenths, work::ToDecimal(s.rest), 0};
    });
    ASSERT_EQ(got, want) << "split of " << Hex(x);
  }
}

TEST(ExpSplit, ExponentialsAtTheSplitsCasesAreTheStoredFormOnes) {
  Operands gen(2200);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber x = SplitArgument(gen);
    const Outcome want = Attempt([&](DecimalNumber& r) { r = steps::Exponential(x); });
    const Outcome got = Attempt([&](DecimalNumber& r) {
      r = x;
      Exp(r);
    });
    ASSERT_EQ(got, want) << "EXP(" << Hex(x) << ") gave " << Hex(got.value) << "E" << got.error;
  }
}

TEST(ExpSplit, PowersAndExponentialsOfCountsAreTheStoredFormOnes) {
  // K ^ 2, K ^ 1.5, K ^ -2 and EXP(2 LOG(K)) for K counting up from 1 and
  // scattered up to 10^7, as a loop over K makes them.
  const DecimalNumber two = testing::N("2");
  const DecimalNumber exponents[] = {two, testing::N("1.5"), testing::N("-2")};
  std::mt19937_64 rng(2300);
  const int counts = kRounds / 8;
  for (int i = 0; i < counts; ++i) {
    const std::uint64_t k =
        i < counts / 2 ? static_cast<std::uint64_t>(i + 1) : 1 + rng() % 10'000'000;
    const int digits = work::DecimalDigits(k);
    const DecimalNumber kx = FromParts(k * work::kPowersOfTen[kDigits - digits], 128 + digits, 0);
    for (const DecimalNumber& e : exponents) {
      ASSERT_EQ(testing::DeliveredPower(kx, e), testing::StoredPower(kx, e))
          << Hex(kx) << "^ " << Hex(e);
    }
    const DecimalNumber y = steps::Multiply(steps::NaturalLog(kx), two);
    const Outcome want = Attempt([&](DecimalNumber& r) { r = steps::Exponential(y); });
    const Outcome got = Attempt([&](DecimalNumber& r) {
      r = y;
      Exp(r);
    });
    ASSERT_EQ(got, want) << "EXP(" << Hex(y) << ")";
  }
}

TEST(ExpSplit, ShortProductsAtExactHalvesAreTheGeneralOnes) {
  // Factors b = d.d 10^(n-2) make the scaled product's cut digits exact
  // multiples of a fraction of the last place (half of it for odd a and
  // b = 15 10^(n-2), ...), where the short product's rounding turns; and
  // EXP's own factors, the tenth powers of ten.  Each a with and without a
  // leading zero in the product.
  std::vector<Work> factors;
  for (int d : {15, 25, 35, 45, 55, 65, 75, 85, 95, 12, 18}) {
    factors.push_back(Work{static_cast<std::uint64_t>(d) * (kLowest / 10), 129, 0});
  }
  for (const DecimalNumber& c : constants::kTenthPowersOfTen) {
    factors.push_back(work::FromDecimal(c));
  }
  std::mt19937_64 rng(2400);
  for (int i = 0; i < kRounds; ++i) {
    const Work& b = factors[rng() % factors.size()];
    const std::uint64_t m = kLowest + rng() % (kTen - kLowest);
    const Work a{rng() % 4 == 0 ? m : kLowest + m % (kLowest * 3 / 10), 129,
                 static_cast<std::uint8_t>(rng() % 2)};
    const auto got = [&](DecimalNumber& r) {
      r = work::ToDecimal(i % 2 == 0 ? work::MultiplyShortWithoutBranches(a, b)
                                     : work::MultiplyShortWithoutBranches(a, work::MakeFactor(b)));
    };
    const auto want = [&](DecimalNumber& r) {
      r = work::ToDecimal(work::MultiplyShortProduct(a, b));
    };
    ASSERT_EQ(Attempt(got), Attempt(want))
        << Hex(work::ToDecimal(a)) << "* " << Hex(work::ToDecimal(b));
  }
}

}  // namespace
}  // namespace tarn::number
