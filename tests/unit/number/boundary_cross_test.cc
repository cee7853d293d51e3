// The fast multiplication and division against the digit-by-digit model on
// operands built to sit where they decide: products around the leading-digit
// boundary 10^(2n-1) and around a rounding carry, exact halves, quotients that
// are integral or nearly so.  Then mantissa bytes that are not BCD at all,
// which must give some BCD digits and never a read outside a table (the
// sanitizer build checks the reads).
#include <gtest/gtest.h>

#include <random>

#include "number/bcd.h"
#include "number/decimal.h"
#include "number/decimal_detail.h"
#include "tests/unit/number/reference.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::Outcome;

constexpr std::uint64_t kTen = bcd::kTenPowDigits;                   // 10^n
constexpr std::uint64_t kLowestMantissa = bcd::kTenPowDigitsMinus1;  // 10^(n-1)

// The number with the n-digit integer m (normalised) as its mantissa.
DecimalNumber FromMantissa(std::uint64_t m, int exponent, int sign = 0) {
  return bcd::Make(bcd::FromBinary(m), static_cast<std::uint8_t>(sign),
                   static_cast<std::uint8_t>(exponent));
}

// An n-digit integer k moved up to a normalised mantissa.
std::uint64_t Normalised(std::uint64_t k) {
  while (k < kLowestMantissa) k *= 10;
  return k;
}

// The product and the short product both agree with the model.
void ExpectProductsMatch(const DecimalNumber& a, const DecimalNumber& b) {
  const Outcome product = Attempt([&](DecimalNumber& r) { DecimalMultiply(a, b, r); });
  const Outcome model = Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r); });
  ASSERT_EQ(product, model) << Hex(a) << "* " << Hex(b) << "gave " << Hex(product.value) << "want "
                            << Hex(model.value);
  const Outcome short_product =
      Attempt([&](DecimalNumber& r) { DecimalMultiplyShortProduct(a, b, r); });
  const Outcome short_model =
      Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r, true); });
  ASSERT_EQ(short_product, short_model)
      << Hex(a) << "*s " << Hex(b) << "gave " << Hex(short_product.value) << "want "
      << Hex(short_model.value);
}

void ExpectQuotientMatches(const DecimalNumber& a, const DecimalNumber& b) {
  const Outcome quotient = Attempt([&](DecimalNumber& r) { DecimalDivide(a, b, r); });
  const Outcome model = Attempt([&](DecimalNumber& r) { reference::Divide(a, b, r); });
  ASSERT_EQ(quotient, model) << Hex(a) << "/ " << Hex(b) << "gave " << Hex(quotient.value)
                             << "want " << Hex(model.value);
}

TEST(DecimalBoundaryCrossCheck, ProductsAroundTheLeadingDigitAndTheRoundingCarry) {
  // Mantissa products P (2n digits) just around 10^(2n-1), where the leading
  // digit turns 0, and around the values that round up into a new digit:
  // 10^(2n) less half a unit of the last place, and 10^(2n-1) less half a
  // unit of the place after.  Steps of b move P by a, so a few of them reach
  // both sides of each.
  using Wide = unsigned __int128;
  const Wide targets[] = {
      Wide{kTen} * kLowestMantissa,
      Wide{kTen} * kTen - kTen / 2,
      Wide{kTen} * kLowestMantissa - kTen / 20,
  };
  // Exponent pairs: ordinary, a product that lands on exponent 1 or 0 with
  // a leading 0, and one that reaches 256 or 257 before the leading digit is
  // known.
  const int exponents[][2] = {{128, 129}, {1, 129}, {2, 128}, {255, 129}, {255, 130}, {200, 185}};
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 6000; ++i) {
    const std::uint64_t a = kLowestMantissa + rng() % (kTen - kLowestMantissa);
    const int* e = exponents[i % 6];
    for (const Wide target : targets) {
      const auto b0 = static_cast<std::uint64_t>((target + a - 1) / a);
      for (std::uint64_t b = b0 - 2; b <= b0 + 2; ++b) {
        if (b < kLowestMantissa || b >= kTen) continue;
        ASSERT_NO_FATAL_FAILURE(
            ExpectProductsMatch(FromMantissa(a, e[0], i & 1), FromMantissa(b, e[1])));
      }
    }
  }
}

TEST(DecimalBoundaryCrossCheck, ProductsExactlyAtTheDecisionPoints) {
  // Mantissa pairs whose product is exactly such a value, at exponents that
  // leave the result at 1, 0 or 255 and 256.
  struct Row {
    std::uint64_t a, b;
    const char* why;
  };
  const Row rows12[] = {
      {500000000000, 200000000000, "0.1 exactly: no leading 0"},
      {104356900600, 958250000000, "0.0999999999995: the half rounds up into 0.1"},
      {104356900600, 958250000001, "just above that"},
      {104356900599, 958250000000, "just below that"},
  };
  const Row rows8[] = {
      {50000000, 20000000, "0.1 exactly: no leading 0"},
      {10302640, 97062500, "0.099999999500: the half rounds up into 0.1"},
      {10302640, 97062501, "just above that"},
      {10302639, 97062500, "just below that"},
  };
  const int exponents[][2] = {{128, 128}, {1, 128}, {2, 128}, {1, 129}, {200, 183}, {200, 184}};
  for (const Row& row : kDigits == 12 ? rows12 : rows8) {
    SCOPED_TRACE(row.why);
    for (const auto& e : exponents) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectProductsMatch(FromMantissa(row.a, e[0]), FromMantissa(row.b, e[1])));
      ASSERT_NO_FATAL_FAILURE(
          ExpectProductsMatch(FromMantissa(row.b, e[1], 1), FromMantissa(row.a, e[0])));
    }
  }
}

TEST(DecimalBoundaryCrossCheck, ProductsWithAnExactHalfToRound) {
  // 0.5, 0.25, ... times a mantissa ending in an odd digit leaves exactly half
  // a unit of the last place (or of the place after, with a leading 0).
  std::mt19937_64 rng(77);
  for (std::uint64_t halves = 5; halves < kTen; halves *= 5) {
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t b = kLowestMantissa + rng() % (kTen - kLowestMantissa);
      ASSERT_NO_FATAL_FAILURE(
          ExpectProductsMatch(FromMantissa(Normalised(halves), 128), FromMantissa(b | 1, 128)));
      ASSERT_NO_FATAL_FAILURE(
          ExpectProductsMatch(FromMantissa(Normalised(halves), 128), FromMantissa(b, 130)));
    }
  }
}

TEST(DecimalBoundaryCrossCheck, QuotientsThatAreIntegralOrNearlySo) {
  std::mt19937_64 rng(31);
  // Small divisors and divisors just below 10^n leave remainders of a few
  // units, where an estimate of the quotient is most easily one off.
  for (std::uint64_t k = 1; k < 3000; ++k) {
    const std::uint64_t divisors[] = {Normalised(k), kTen - k};
    for (const std::uint64_t b : divisors) {
      for (int i = 0; i < 12; ++i) {
        const std::uint64_t a = kLowestMantissa + rng() % (kTen - kLowestMantissa);
        ASSERT_NO_FATAL_FAILURE(
            ExpectQuotientMatches(FromMantissa(a, 128 + static_cast<int>(rng() % 3)),
                                  FromMantissa(b, 129, static_cast<int>(rng() % 2))));
      }
    }
  }
  // Exact quotients: a = b t for n/2-digit b and t.
  const std::uint64_t half = bcd::Pow10(kDigits / 2);
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t b = half / 10 + rng() % (half - half / 10);
    const std::uint64_t t = half / 10 + rng() % (half - half / 10);
    const DecimalNumber product = FromMantissa(Normalised(b * t), 140);
    ASSERT_NO_FATAL_FAILURE(ExpectQuotientMatches(product, FromMantissa(Normalised(b), 133)));
    ASSERT_NO_FATAL_FAILURE(ExpectQuotientMatches(product, FromMantissa(Normalised(t), 129)));
  }
}

// Every mantissa nibble of x is a decimal digit.
bool HasBcdDigits(const DecimalNumber& x) {
  for (int i = 0; i < kMantissaBytes; ++i) {
    if ((x.bytes[i] >> 4) > 9 || (x.bytes[i] & 15) > 9) return false;
  }
  return true;
}

TEST(DecimalBoundaryCrossCheck, MantissasThatAreNotBcdGiveSomeDigits) {
  // Bytes poked into a number's place may hold any nibbles and leave d1 = 0;
  // the operations give some result without reading outside their tables.
  std::mt19937_64 rng(5);
  for (int i = 0; i < 100000; ++i) {
    DecimalNumber a, b;
    for (int k = 0; k < kMantissaBytes; ++k) {
      a.bytes[k] = static_cast<std::uint8_t>(i % 4 == 0 ? 0xFF : rng());
      b.bytes[k] = static_cast<std::uint8_t>(i % 4 == 1 ? (k + 1 == kMantissaBytes) : rng());
    }
    a.bytes[kExponentOffset] = static_cast<std::uint8_t>(100 + rng() % 56);
    b.bytes[kExponentOffset] = static_cast<std::uint8_t>(100 + rng() % 56);
    const Outcome outcomes[] = {
        Attempt([&](DecimalNumber& r) { DecimalMultiply(a, b, r); }),
        Attempt([&](DecimalNumber& r) { DecimalMultiplyShortProduct(a, b, r); }),
        Attempt([&](DecimalNumber& r) { DecimalDivide(a, b, r); }),
    };
    for (const Outcome& o : outcomes) {
      ASSERT_TRUE(HasBcdDigits(o.value)) << Hex(a) << "and " << Hex(b) << "gave " << Hex(o.value);
    }
  }
}

}  // namespace
}  // namespace tarn::number
