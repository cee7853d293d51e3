// Quotients of the working form where their rounding decides: the n + 1
// digits of the long division rounded on the last, taken by one division,
// for dividends on either side of every rounding boundary, and whole
// quotients at the boundary and the exponent limits against the stored-form
// division and the digit-by-digit model.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "number/decimal.h"
#include "number/work_arith.h"
#include "tests/unit/number/reference.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::Outcome;
using work::Work;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 30000;  // the model is slow without optimisation
#else
constexpr int kRounds = 300000;
#endif

using u128 = unsigned __int128;

// floor((floor(a 10^n / b) + 5) / 10), step by step.
std::uint64_t LongDivisionRounded(std::uint64_t a, std::uint64_t b) {
  const auto digits = static_cast<std::uint64_t>(static_cast<u128>(a) * work::kTen / b);
  return (digits + 5) / 10;
}

// The dividends a < 10 b whose scaled value a 10^n lies next to a quotient
// that ends in 5 exactly (k5 b), where the rounding turns.
std::vector<std::uint64_t> BoundaryDividends(std::uint64_t b, std::uint64_t k) {
  const u128 edge = (static_cast<u128>(k) * 10 + 5) * b;
  const auto below = static_cast<std::uint64_t>(edge / work::kTen);
  std::vector<std::uint64_t> out;
  for (std::uint64_t a : {below - 1, below, below + 1}) {
    if (a >= work::kLowest && a < 10 * b) out.push_back(a);
  }
  return out;
}

// A divisor b = 2^i 10^(n-l) (2^i of l digits, l <= i) and a dividend of n
// digits that it divides exactly, into n + 1 digits ending in 5: a rounding
// exactly on the half.  With a = 2^(i-l) o, o odd, a 10^n / b = o 5^l, odd
// and a multiple of 5.  None when the random choice finds no such a.
struct ExactHalf {
  std::uint64_t a, b;
};
std::optional<ExactHalf> ExactHalfQuotient(std::mt19937_64& rng) {
  const int i = 1 + static_cast<int>(rng() % 39);
  const std::uint64_t power = std::uint64_t{1} << i;
  const int l = work::DecimalDigits(power);
  if (l > kDigits || i < l) return std::nullopt;
  const std::uint64_t b = power * bcd::Pow10(kDigits - l);
  const std::uint64_t step = std::uint64_t{1} << (i - l);
  // a in [b, 10^n), an odd multiple of step.
  const std::uint64_t odd_low = (b + step - 1) / step;
  const std::uint64_t odd_high = (work::kTen - 1) / step;
  if (odd_high < odd_low) return std::nullopt;
  std::uint64_t o = odd_low + rng() % (odd_high - odd_low + 1);
  if (o % 2 == 0) o = o + 1 <= odd_high ? o + 1 : o - 1;
  if (o < odd_low || o % 2 == 0) return std::nullopt;
  return ExactHalf{o * step, b};
}

TEST(WorkQuotientHelpers, RoundedQuotientsAreTheRoundedLongDivisionDigits) {
  std::mt19937_64 rng(81);
  const std::uint64_t span = work::kTen - work::kLowest;
  std::vector<std::uint64_t> divisors = {work::kLowest, work::kLowest + 1, work::kTen - 1,
                                         5 * work::kLowest, 5 * work::kLowest - 1};
  for (int i = 0; i < 3000; ++i) divisors.push_back(work::kLowest + rng() % span);
  // Quotients whose n + 1 digits end in 5 with nothing after: the exact half.
  int halves = 0;
  for (int i = 0; i < 100000; ++i) {
    const auto exact = ExactHalfQuotient(rng);
    if (!exact) continue;
    const auto [a, b] = *exact;
    ASSERT_EQ(static_cast<u128>(a) * work::kTen % b, 0u) << a << " / " << b;
    ASSERT_EQ(static_cast<u128>(a) * work::kTen / b % 10, 5u) << a << " / " << b;
    ASSERT_EQ(work::RoundedQuotient(a, b), LongDivisionRounded(a, b)) << a << " / " << b;
    ++halves;
  }
  EXPECT_GT(halves, 10000);
  for (std::uint64_t b : divisors) {
    // Dividends as Divide takes them: at least b (a leading digit), below 10 b.
    for (std::uint64_t a : {b, b + 1, 10 * b - 1}) {
      ASSERT_EQ(work::RoundedQuotient(a, b), LongDivisionRounded(a, b)) << a << " / " << b;
    }
    for (int i = 0; i < 60; ++i) {
      const std::uint64_t a = b + rng() % (9 * b);
      ASSERT_EQ(work::RoundedQuotient(a, b), LongDivisionRounded(a, b)) << a << " / " << b;
      // A quotient of n digits ending in 5 exactly and its neighbours.
      const std::uint64_t k = work::kLowest + rng() % span;
      for (std::uint64_t near : BoundaryDividends(b, k)) {
        if (near < b) continue;
        ASSERT_EQ(work::RoundedQuotient(near, b), LongDivisionRounded(near, b))
            << near << " / " << b;
      }
    }
  }
}

// Whole quotients of operands whose mantissas put the n + 1 digits next to
// a rounding boundary, and of operands at the exponent limits (error 5 above
// the top, zero below the bottom, error 41 for a zero divisor).
TEST(WorkQuotientCrossCheck, QuotientsAtTheRoundingBoundaryMatchTheStoredFormAndTheModel) {
  std::mt19937_64 rng(82);
  const std::uint64_t span = work::kTen - work::kLowest;
  int errors = 0;
  int zeros = 0;
  for (int i = 0; i < kRounds; ++i) {
    std::uint64_t b = work::kLowest + rng() % span;
    std::uint64_t am = work::kLowest + rng() % span;
    if (i % 4 == 1) {
      // An exact half.
      if (const auto exact = ExactHalfQuotient(rng)) {
        am = exact->a;
        b = exact->b;
      }
    } else if (i % 2 == 0) {
      // a 10^n next to k5 b (or, below b, 10 a 10^n next to it).
      const std::uint64_t k = work::kLowest + rng() % span;
      const std::vector<std::uint64_t> near = BoundaryDividends(b, k);
      if (!near.empty()) am = near[rng() % near.size()];
      if (am >= work::kTen) am /= 10;
      if (am < work::kLowest) am = work::kLowest;
    }
    int ea = 1 + static_cast<int>(rng() % 255);
    int eb = 1 + static_cast<int>(rng() % 255);
    switch (rng() % 4) {
      case 0:  // near the top: ea - eb + 129 around 256
        eb = std::clamp(ea + 129 - 256 + static_cast<int>(rng() % 5) - 2, 1, 255);
        break;
      case 1:  // near the bottom: around 0
        eb = std::clamp(ea + 129 + static_cast<int>(rng() % 5) - 2, 1, 255);
        break;
      default:
        eb = std::clamp(ea + static_cast<int>(rng() % 21) - 10, 1, 255);
        break;
    }
    const DecimalNumber a =
        rng() % 50 == 0 ? DecimalNumber{}
                        : work::ToDecimal(Work{am, ea, static_cast<std::uint8_t>(rng() % 2)});
    const DecimalNumber d =
        rng() % 100 == 0 ? DecimalNumber{}
                         : work::ToDecimal(Work{b, eb, static_cast<std::uint8_t>(rng() % 2)});
    const Outcome got = Attempt([&](DecimalNumber& r) {
      r = work::ToDecimal(work::Divide(work::FromDecimal(a), work::FromDecimal(d)));
    });
    const Outcome stored = Attempt([&](DecimalNumber& r) { DecimalDivide(a, d, r); });
    ASSERT_EQ(got, stored) << Hex(a) << "/ " << Hex(d) << "gave " << Hex(got.value) << "want "
                           << Hex(stored.value);
    if (i % 4 == 0) {
      const Outcome model = Attempt([&](DecimalNumber& r) { reference::Divide(a, d, r); });
      ASSERT_EQ(got, model) << Hex(a) << "/ " << Hex(d);
    }
    if (got.error != 0) ++errors;
    if (got.error == 0 && got.value.IsZero() && !a.IsZero()) ++zeros;
  }
  EXPECT_GT(errors, kRounds / 100);
  EXPECT_GT(zeros, kRounds / 100);
}

}  // namespace
}  // namespace tarn::number
