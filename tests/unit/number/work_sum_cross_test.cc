// Sums and differences of the working form where their alignment and
// rounding decide: the small operand shifted by every digit count, its
// dropped digits on either side of one half, sums that carry out of the top,
// differences that cancel any number of leading digits, and the exponent
// limits - against the stored-form operations and the digit-by-digit model.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "number/decimal.h"
#include "number/work_arith.h"
#include "tests/unit/number/reference.h"
#include "tests/unit/number/test_support.h"
#include "tests/unit/number/work_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::InWork;
using testing::Outcome;
using work::Work;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 30000;  // the model is slow without optimisation
#else
constexpr int kRounds = 300000;
#endif

std::uint64_t Pow10(int k) {
  return bcd::Pow10(k);
}

// The alignment of mantissas by every digit count: x itself for none, else
// the quotient by 10^d and the quotient rounded half up; among them
// multiples of 10^d and their neighbours, and dropped digits one step either
// side of a half.
TEST(WorkSumHelpers, AlignmentsAreTheQuotientAndTheRoundedQuotient) {
  std::mt19937_64 rng(71);
  for (int d = 0; d <= kDigits + 1; ++d) {
    std::vector<std::uint64_t> xs = {1, 2, work::kLowest, work::kTen - 1};
    if (d >= 1 && d <= kDigits) {
      const std::uint64_t p = Pow10(d);
      const std::uint64_t half = p / 2;
      for (std::uint64_t q : {std::uint64_t{0}, std::uint64_t{1}, work::kTen / p - 1}) {
        for (std::uint64_t x : {q * p, q * p + p - 1, q * p + half, q * p + half - 1}) {
          xs.push_back(x);
        }
      }
    }
    for (int i = 0; i < 20000; ++i) {
      xs.push_back(1 + rng() % (work::kTen - 1));
      // Dropped digits one step either side of a half.
      if (d >= 1 && d <= kDigits) {
        const std::uint64_t p = Pow10(d);
        const std::uint64_t q = rng() % (work::kTen / p);
        xs.push_back(q * p + p / 2 - 1 + rng() % 3);
      }
    }
    for (std::uint64_t x : xs) {
      if (x == 0 || x >= work::kTen) continue;  // (a zero operand is not aligned)
      const auto [shifted, rounded] = work::AlignedBoth(x, d);
      const std::uint64_t want_shifted = d == 0 ? x : (d > kDigits ? 0 : x / Pow10(d));
      const std::uint64_t want_rounded =
          d == 0 ? x : (d > kDigits ? 0 : (x + Pow10(d) / 2) / Pow10(d));
      ASSERT_EQ(shifted, want_shifted) << x << " by " << d;
      ASSERT_EQ(rounded, want_rounded) << x << " by " << d;
    }
  }
}

class Sums {
 public:
  explicit Sums(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t Below(std::uint64_t n) { return rng_() % n; }

  // A mantissa of n digits: random, all nines, 10^(n-1), or with its last
  // k digits a half (5 then zeros), just under or just over one.
  std::uint64_t Mantissa() {
    const std::uint64_t span = work::kTen - work::kLowest;
    switch (Below(6)) {
      case 0:
        return work::kTen - 1 - Below(3);
      case 1:
        return work::kLowest + Below(3);
      case 2: {
        const std::uint64_t p = Pow10(1 + static_cast<int>(Below(kDigits - 1)));
        const std::uint64_t top = work::kLowest + Below(span);
        return top - top % p + p / 2 - 1 + Below(3);
      }
      default:
        return work::kLowest + Below(span);
    }
  }

  DecimalNumber Number(int exponent) {
    if (exponent < 1 || exponent > 255) return DecimalNumber{};
    return work::ToDecimal(Work{Mantissa(), exponent, static_cast<std::uint8_t>(Below(2))});
  }

  // A partner for a at an exponent difference of 0 to n + 2 either way; or
  // a with its last k digits changed, of either sign (a difference that
  // cancels all but those digits); or zero.
  DecimalNumber Partner(const DecimalNumber& a) {
    if (a.IsZero() || Below(30) == 0)
      return Below(2) ? DecimalNumber{} : Number(1 + static_cast<int>(Below(255)));
    const int d = static_cast<int>(Below(kDigits + 3));
    if (Below(4) == 0) {
      Work w = work::FromDecimal(a);
      const std::uint64_t p = Pow10(static_cast<int>(Below(kDigits)));
      w.m = w.m - w.m % p + Below(p);
      if (w.m < work::kLowest) w.m = work::kLowest;
      w.e = std::clamp(w.e + static_cast<int>(Below(3)) - 1, 1, 255);
      w.sign = static_cast<std::uint8_t>(Below(2));
      return work::ToDecimal(w);
    }
    return Number(Below(2) ? a.Exponent() - d : a.Exponent() + d);
  }

  // Exponents: anywhere, at the limits, or near one.
  int Exponent() {
    switch (Below(4)) {
      case 0:
        return 255 - static_cast<int>(Below(3));
      case 1:
        return 1 + static_cast<int>(Below(kDigits + 3));
      case 2:
        return 1 + static_cast<int>(Below(255));
      default:
        return 122 + static_cast<int>(Below(14));
    }
  }

 private:
  std::mt19937_64 rng_;
};

TEST(WorkSumCrossCheck, SumsAtEveryAlignmentMatchTheStoredFormAndTheModel) {
  Sums gen(72);
  int carried = 0;
  int errors = 0;
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number(gen.Exponent());
    const DecimalNumber b = gen.Partner(a);
    const Outcome got = InWork(a, b, [](const Work& x, const Work& y) { return work::Add(x, y); });
    const Outcome stored = Attempt([&](DecimalNumber& r) { DecimalAdd(a, b, r); });
    ASSERT_EQ(got, stored) << Hex(a) << "+ " << Hex(b) << "gave " << Hex(got.value) << "want "
                           << Hex(stored.value);
    if (i % 4 == 0) {
      const Outcome model = Attempt([&](DecimalNumber& r) { reference::Add(a, b, r); });
      ASSERT_EQ(got, model) << Hex(a) << "+ " << Hex(b);
    }
    if (got.error != 0) ++errors;
    if (got.error == 0 && !a.IsZero() &&
        got.value.Exponent() > std::max(a.Exponent(), b.Exponent()))
      ++carried;
  }
  // The cases aimed at were reached.
  EXPECT_GT(carried, kRounds / 100);
  EXPECT_GT(errors, kRounds / 1000);
}

TEST(WorkSumCrossCheck, DifferencesAtEveryAlignmentMatchTheStoredFormAndTheModel) {
  Sums gen(73);
  std::vector<int> cancelled(kDigits + 1, 0);  // by the number of leading digits lost
  int vanished = 0;
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number(gen.Exponent());
    const DecimalNumber b = gen.Partner(a);
    const Outcome got =
        InWork(a, b, [](const Work& x, const Work& y) { return work::Subtract(x, y); });
    const Outcome stored = Attempt([&](DecimalNumber& r) { DecimalSubtract(a, b, r); });
    ASSERT_EQ(got, stored) << Hex(a) << "- " << Hex(b) << "gave " << Hex(got.value) << "want "
                           << Hex(stored.value);
    if (i % 4 == 0) {
      const Outcome model = Attempt([&](DecimalNumber& r) { reference::Subtract(a, b, r); });
      ASSERT_EQ(got, model) << Hex(a) << "- " << Hex(b);
    }
    if (got.error == 0 && !a.IsZero() && !b.IsZero() && a.Exponent() == b.Exponent()) {
      if (got.value.IsZero()) {
        ++vanished;
      } else {
        const int lost = a.Exponent() - got.value.Exponent();
        if (lost >= 0 && lost <= kDigits) ++cancelled[lost];
      }
    }
  }
  EXPECT_GT(vanished, 0);
  for (int lost = 0; lost < kDigits; ++lost) EXPECT_GT(cancelled[lost], 0) << lost;
}

// Sums on the exponent limits: a carry out of the top at 255 raises error
// 105, a rounding up to 10^n at 254 and 255 too, and a difference that
// cancels below exponent 1 is zero.
TEST(WorkSumCrossCheck, SumsAtTheExponentLimits) {
  const std::uint64_t nines = work::kTen - 1;
  struct Row {
    Work a, b;
    bool subtract;
  };
  const Row rows[] = {
      {{nines, 255, 0}, {work::kLowest, 255, 0}, false},
      {{nines, 255, 0}, {5 * work::kLowest, 255 - kDigits, 0}, false},
      {{nines, 255, 0}, {4 * work::kLowest, 255 - kDigits, 0}, false},
      {{nines, 254, 1}, {nines, 254 - kDigits, 1}, false},
      {{nines, 254, 0}, {nines, 255, 0}, false},
      {{work::kLowest, 1, 0}, {work::kLowest + 1, 1, 0}, true},
      {{work::kLowest + 1, 3, 0}, {work::kLowest, 3, 0}, true},
      {{work::kLowest, 2, 0}, {nines, 1, 0}, true},
      {{work::kLowest, 1, 1}, {nines, 1, 1}, false},
  };
  for (const Row& row : rows) {
    const DecimalNumber a = work::ToDecimal(row.a);
    const DecimalNumber b = work::ToDecimal(row.b);
    const Outcome got = InWork(a, b, [&](const Work& x, const Work& y) {
      return row.subtract ? work::Subtract(x, y) : work::Add(x, y);
    });
    const Outcome stored = Attempt(
        [&](DecimalNumber& r) { row.subtract ? DecimalSubtract(a, b, r) : DecimalAdd(a, b, r); });
    const Outcome model = Attempt([&](DecimalNumber& r) {
      row.subtract ? reference::Subtract(a, b, r) : reference::Add(a, b, r);
    });
    EXPECT_EQ(got, stored) << Hex(a) << (row.subtract ? "- " : "+ ") << Hex(b);
    EXPECT_EQ(got, model) << Hex(a) << (row.subtract ? "- " : "+ ") << Hex(b);
  }
  // The rows reach both: at least one error and at least one zero.
  const Outcome overflow = InWork(work::ToDecimal(rows[0].a), work::ToDecimal(rows[0].b),
                                  [](const Work& x, const Work& y) { return work::Add(x, y); });
  EXPECT_EQ(overflow.error, machine::err::kOverflow);
  const Outcome underflow =
      InWork(work::ToDecimal(rows[6].a), work::ToDecimal(rows[6].b),
             [](const Work& x, const Work& y) { return work::Subtract(x, y); });
  EXPECT_EQ(underflow, (Outcome{DecimalNumber{}, 0}));
}

}  // namespace
}  // namespace tarn::number
