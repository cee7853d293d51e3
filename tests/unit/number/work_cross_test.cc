// The operations on the unpacked binary form of the elementary functions'
// steps against the digit-by-digit model, on plain operands; and the
// helpers they stand on (division by powers of ten, digit counts, which
// numbers are plain), at their edges.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "number/elementary_steps.h"
#include "number/work_arith.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/reference.h"
#include "tests/unit/number/test_support.h"
#include "tests/unit/number/work_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
using machine::kNumberBytes;
using machine::kSignOffset;
using machine::One;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::InWork;
using testing::Operands;
using testing::Outcome;
using work::Work;

constexpr int kRounds = 200000;

TEST(WorkFormCrossCheck, RoundTripsThroughTheStoredForm) {
  Operands gen(1);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    ASSERT_TRUE(work::IsPlain(a)) << Hex(a);
    ASSERT_EQ(work::ToDecimal(work::FromDecimal(a)), a) << Hex(a);
  }
}

TEST(WorkFormCrossCheck, SumsAndDifferencesMatchTheModel) {
  Operands gen(2);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    const DecimalNumber b = gen.Near(a);
    const Outcome sum = InWork(a, b, [](const Work& x, const Work& y) { return work::Add(x, y); });
    const Outcome model_sum = Attempt([&](DecimalNumber& r) { reference::Add(a, b, r); });
    ASSERT_EQ(sum, model_sum) << Hex(a) << "+ " << Hex(b) << "gave " << Hex(sum.value) << "want "
                              << Hex(model_sum.value);
    const Outcome diff =
        InWork(a, b, [](const Work& x, const Work& y) { return work::Subtract(x, y); });
    const Outcome model_diff = Attempt([&](DecimalNumber& r) { reference::Subtract(a, b, r); });
    ASSERT_EQ(diff, model_diff) << Hex(a) << "- " << Hex(b) << "gave " << Hex(diff.value) << "want "
                                << Hex(model_diff.value);
  }
}

TEST(WorkFormCrossCheck, ProductsAndQuotientsMatchTheModel) {
  Operands gen(3);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    const DecimalNumber b = gen.Partner(a);
    const Outcome product =
        InWork(a, b, [](const Work& x, const Work& y) { return work::Multiply(x, y); });
    const Outcome model = Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r); });
    ASSERT_EQ(product, model) << Hex(a) << "* " << Hex(b) << "gave " << Hex(product.value)
                              << "want " << Hex(model.value);
    const Outcome short_product =
        InWork(a, b, [](const Work& x, const Work& y) { return work::MultiplyShortProduct(x, y); });
    const Outcome short_model =
        Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r, true); });
    ASSERT_EQ(short_product, short_model) << Hex(a) << "*s " << Hex(b);
    // Quotients of the same operands, and of operands whose quotient lands
    // on the exponent limits.
    DecimalNumber c = b;
    if (i % 2 == 0 && !c.IsZero()) {
      c.bytes[kExponentOffset] = static_cast<std::uint8_t>(
          std::clamp(a.Exponent() - 126 + gen.Below(5) - 2 + (gen.Below(2) ? 0 : 254), 1, 255));
    }
    const Outcome quotient =
        InWork(a, c, [](const Work& x, const Work& y) { return work::Divide(x, y); });
    const Outcome model_quotient = Attempt([&](DecimalNumber& r) { reference::Divide(a, c, r); });
    ASSERT_EQ(quotient, model_quotient)
        << Hex(a) << "/ " << Hex(c) << "gave " << Hex(quotient.value) << "want "
        << Hex(model_quotient.value);
  }
}

// Products by a prepared factor (a polynomial's series variable) against the
// model and against the plain product, on the shapes of Operands (runs of
// 9s and 0s, halves on the rounding edge) and at the extremes of both
// halves of the factor.
TEST(WorkFormCrossCheck, ProductsByAPreparedFactorMatchTheModel) {
  Operands gen(31);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    const DecimalNumber b = gen.Partner(a);
    const Outcome prepared = InWork(
        a, b, [](const Work& x, const Work& y) { return work::Multiply(x, work::MakeFactor(y)); });
    const Outcome model = Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r); });
    ASSERT_EQ(prepared, model) << Hex(a) << "* " << Hex(b) << "gave " << Hex(prepared.value)
                               << "want " << Hex(model.value);
  }
}

// A product of mantissas just under 0.1 that rounds up to 0.1: 0.200...02
// times 0.499...95 is 0.1 less 10^-(2n-1); the rounding carries into the
// exponent, which overflows past the top exponent, by every product.
TEST(WorkFormCrossCheck, ProductsRoundingUpToOneCarryIntoTheExponent) {
  const auto number = [](const std::string& text, int exponent) {
    DecimalNumber x = constants::Constant(text);
    x.bytes[kExponentOffset] = static_cast<std::uint8_t>(exponent);
    return x;
  };
  struct Row {
    int exponent_a, exponent_b;
    bool overflows;
    int exponent;  // of the result 0.1; 0 for zero
  };
  // (The last: the leading 0 takes the exponent to 0, and the product is
  // zero before any rounding.)
  const Row rows[] = {
      {255, 129, true, 0}, {255, 128, false, 255}, {129, 129, false, 130}, {64, 65, false, 0}};
  for (const Row& row : rows) {
    const DecimalNumber a = number("0.2" + std::string(kDigits - 2, '0') + "2", row.exponent_a);
    const DecimalNumber b = number("0.4" + std::string(kDigits - 2, '9') + "5", row.exponent_b);
    const Outcome model = Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r); });
    const Outcome short_model =
        Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r, true); });
    EXPECT_EQ(model.error != 0, row.overflows) << row.exponent_a << " " << row.exponent_b;
    if (!row.overflows) {
      EXPECT_EQ(model.value, row.exponent == 0 ? DecimalNumber{} : number("1", row.exponent));
    }
    EXPECT_EQ(InWork(a, b, [](const Work& x, const Work& y) { return work::Multiply(x, y); }),
              model);
    EXPECT_EQ(
        InWork(a, b,
               [](const Work& x, const Work& y) { return work::Multiply(x, work::MakeFactor(y)); }),
        model);
    EXPECT_EQ(
        InWork(a, b, [](const Work& x, const Work& y) { return work::MultiplyShortProduct(x, y); }),
        short_model);
  }
}

TEST(WorkFormHelpers, ScaledProductsByFractionsAreExact) {
  const auto exact = [](std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b /
                                      bcd::Pow10(work::kProductScaleDigits));
  };
  const auto check = [&](std::uint64_t a, std::uint64_t b) {
    const Work factor{b, 128, 0};
    ASSERT_EQ(work::ScaledProduct(a, work::MakeFactor(factor)), exact(a, b)) << a << " * " << b;
    ASSERT_EQ(work::ScaledProduct(a, b), exact(a, b)) << a << " * " << b;
  };
  std::mt19937_64 rng(37);
  const std::uint64_t span = work::kTen - work::kLowest;
  const std::uint64_t half = bcd::Pow10(kDigits / 2);
  std::vector<std::uint64_t> factors = {work::kLowest,     work::kLowest + 1,
                                        work::kTen - 1,    work::kLowest + half - 1,
                                        work::kTen - half, work::kTen - half + 1};
  for (int i = 0; i < 1000; ++i) factors.push_back(work::kLowest + rng() % span);
  for (std::uint64_t b : factors) {
    for (std::uint64_t a : {work::kLowest, work::kLowest + 1, work::kTen - 1}) check(a, b);
    for (int i = 0; i < 300; ++i) {
      const std::uint64_t a = work::kLowest + rng() % span;
      check(a, b);
      // a whose product with the low half lands on or just below a multiple
      // of the scale, where an estimate too high would show.
      if (kDigits > 8) {
        const std::uint64_t low = b % half;
        if (low == 0) continue;
        const std::uint64_t step = half / std::gcd(low, half);
        const std::uint64_t on = a - a % step;
        for (std::uint64_t near : {on, on - 1}) {
          if (near >= work::kLowest) check(near, b);
        }
      }
    }
  }
}

// Every low half a factor can have: the fraction taken at run time lies
// strictly above l 2^64 / 10^6 and less than 3 above it, the bounds within
// which the products by it are exact.
TEST(WorkFormHelpers, LowFractionsOfEveryLowHalfLieWithinTheirBounds) {
  if constexpr (kDigits <= 8) GTEST_SKIP() << "8-digit products need no fractions";
  for (std::uint64_t low = 0; low < work::kProductHalf; ++low) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(low) << 64;
    const unsigned __int128 fraction = work::LowFraction(low);
    const unsigned __int128 times_half = fraction * work::kProductHalf;
    ASSERT_GT(times_half, scaled) << low;
    ASSERT_LT(times_half, scaled + 3 * static_cast<unsigned __int128>(work::kProductHalf)) << low;
  }
}

TEST(WorkFormCrossCheck, ComparisonAndDigitOperationsMatchTheStoredForm) {
  Operands gen(4);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    DecimalNumber b = gen.Near(a);
    if (i % 3 == 0 && !a.IsZero()) {  // differing in the last byte only, or equal
      b = a;
      b.bytes[kMantissaBytes - 1] =
          static_cast<std::uint8_t>((b.bytes[kMantissaBytes - 1] & 0xF0) | gen.Below(10));
    }
    const Work wa = work::FromDecimal(a);
    const Work wb = work::FromDecimal(b);
    const Comparison c = reference::Compare(a, b);
    ASSERT_EQ(work::Less(wa, wb), !c.greater && !c.equal) << Hex(a) << "< " << Hex(b);

    DecimalNumber t = a;
    reference::Truncate(t);
    ASSERT_EQ(work::ToDecimal(work::Truncated(wa)), t) << Hex(a);
    DecimalNumber positive = a;
    positive.bytes[kSignOffset] = 0;
    ASSERT_EQ(work::ToDecimal(work::FractionDigits(work::FromDecimal(positive))),
              FractionDigits(positive))
        << Hex(positive);
    ASSERT_EQ(work::ToDecimal(work::ClearFirstDigit(wa)), ClearFirstDigit(a)) << Hex(a);
    ASSERT_EQ(work::ToDecimal(work::Negated(wa)), steps::Negated(a)) << Hex(a);
    if (!a.IsZero()) {
      ASSERT_EQ(work::FirstDigit(wa), a.bytes[0] >> 4) << Hex(a);
      ASSERT_EQ(work::SecondDigit(wa), a.bytes[0] & 15) << Hex(a);
      ASSERT_EQ(work::LeadsWith32OrMore(wa), a.bytes[0] >= 0x32) << Hex(a);
    }
  }
  for (int w = 0; w < 65536; ++w) {
    const auto word = static_cast<std::uint16_t>(w);
    ASSERT_EQ(work::ToDecimal(work::FromWord(word, std::type_identity<Work>{})),
              WordToDecimal(word))
        << w;
  }
}

// EXP's cut of its argument into whole, tenths and rest: the working form's
// one pass against the digit manipulations of the stored form, for every
// exponent up to 130 (the largest EXP lets through), on digit shapes with
// runs of zeros (a fraction without tenths, a rest of nothing).
TEST(WorkFormCrossCheck, TenthsSplitsMatchTheStoredFormDigitSteps) {
  Operands gen(41);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber y = gen.Number(i % 4 == 0 ? gen.Below(131) : 126 + gen.Below(5));
    const auto want = steps::SplitTenths(y);
    const auto got = work::SplitTenths(work::FromDecimal(y));
    ASSERT_EQ(got.whole, want.whole) << Hex(y);
    ASSERT_EQ(got.tenths, want.tenths) << Hex(y);
    ASSERT_EQ(work::ToDecimal(got.rest), want.rest) << Hex(y);
  }
}

TEST(WorkFormHelpers, DivisionByPowersOfTenIsExactUpTo2To63) {
  std::mt19937_64 rng(5);
  for (int k = 1; k <= kDigits; ++k) {
    const std::uint64_t p = bcd::Pow10(k);
    const std::uint64_t top = (std::uint64_t{1} << 63) - 1;
    // Multiples of 10^k and their neighbours, small and near the top.
    for (std::uint64_t q :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7}, top / p - 1, top / p}) {
      for (std::uint64_t x : {q * p, q * p + p - 1, q * p - 1}) {
        if (x > top) continue;
        ASSERT_EQ(work::DivPow10(x, k), x / p) << x << " / 10^" << k;
      }
    }
    for (int i = 0; i < 100000; ++i) {
      const std::uint64_t x = rng() >> 1;
      ASSERT_EQ(work::DivPow10(x, k), x / p) << x << " / 10^" << k;
      const std::uint64_t near = (x / p) * p + p - 1 - rng() % 3;
      if (near <= top) {
        ASSERT_EQ(work::DivPow10(near, k), near / p) << near << " / 10^" << k;
      }
    }
  }
  EXPECT_EQ(work::DivPow10(12345, kDigits + 1), 0u);
}

TEST(WorkFormHelpers, QuotientsByReciprocalsAreTheLongDivisionDigits) {
  const auto exact = [](std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * work::kTen / b);
  };
  const auto check = [&](std::uint64_t a, std::uint64_t b) {
    ASSERT_EQ(work::QuotientByReciprocal(a, b, work::QuotientReciprocal(b)), exact(a, b))
        << a << " 10^n / " << b;
    ASSERT_EQ(work::ScaledQuotient(a, b), exact(a, b)) << a << " 10^n / " << b;
  };
  std::mt19937_64 rng(11);
  const std::uint64_t span = work::kTen - work::kLowest;
  // The smallest and largest divisors, 2 pi's mantissa and random ones, with
  // dividends at 0, at 10 b - 1, and where the quotient just reaches or
  // just misses an integer.
  std::vector<std::uint64_t> divisors = {work::kLowest, work::kLowest + 1, work::kTen - 1,
                                         work::FromDecimal(constants::kTwoPi).m};
  for (int i = 0; i < 2000; ++i) divisors.push_back(work::kLowest + rng() % span);
  for (std::uint64_t b : divisors) {
    for (std::uint64_t a : {std::uint64_t{0}, std::uint64_t{1}, b - 1, b, 10 * b - 1}) check(a, b);
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t a = rng() % (10 * b);
      check(a, b);
      // a 10^n = q b exactly needs a multiple of b / gcd(b, 10^n); take q b
      // near a 10^n and step back to the dividends on either side of it.
      const std::uint64_t q = exact(a, b);
      const unsigned __int128 product = static_cast<unsigned __int128>(q) * b;
      const auto below = static_cast<std::uint64_t>(product / work::kTen);
      for (std::uint64_t near : {below, below + 1}) {
        if (near < 10 * b) check(near, b);
      }
    }
  }
}

// Division by the constants of the functions' steps, where the quotient is
// taken by a reciprocal: the same quotients as the model's.
TEST(WorkFormCrossCheck, QuotientsByConstantsMatchTheModel) {
  using C = steps::Tables<Work>;
  Operands gen(23);
  const DecimalNumber stored_two_pi = work::ToDecimal(C::kTwoPi);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    const Outcome fast = Attempt([&](DecimalNumber& r) {
      r = work::ToDecimal(work::Divide(work::FromDecimal(a), C::kTwoPi));
    });
    const Outcome model =
        Attempt([&](DecimalNumber& r) { reference::Divide(a, stored_two_pi, r); });
    ASSERT_EQ(fast, model) << Hex(a);
  }
}

TEST(WorkFormHelpers, DigitCountsAtEveryPowerOfTen) {
  for (int k = 1; k < 19; ++k) {
    const std::uint64_t p = bcd::Pow10(k);
    EXPECT_EQ(work::DecimalDigits(p - 1), k) << k;
    EXPECT_EQ(work::DecimalDigits(p), k + 1) << k;
    EXPECT_EQ(work::DecimalDigits(p + 1), k + 1) << k;
  }
  EXPECT_EQ(work::DecimalDigits(1), 1);
  EXPECT_EQ(work::DecimalDigits(bcd::Pow10(18) * 9), 19);
}

// Normalising on either side of every power of ten below 10^n and at every
// bit length: the digits moved to the top, the exponent lowered by the count,
// zero once the exponent would reach 0 - as a digit count and a shift by it
// give them.
TEST(WorkFormHelpers, NormalisingAtEveryPowerOfTenAndBitLength) {
  std::vector<std::uint64_t> mantissas;
  for (int k = 0; k < kDigits; ++k) {
    const std::uint64_t p = bcd::Pow10(k);
    for (std::uint64_t m : {p - 1, p, p + 1, 2 * p - 1}) mantissas.push_back(m);
  }
  for (int bits = 1; bits < 64 && (std::uint64_t{1} << bits) <= work::kTen; ++bits) {
    mantissas.push_back((std::uint64_t{1} << bits) - 1);
    mantissas.push_back(std::uint64_t{1} << (bits - 1));
  }
  for (std::uint64_t m : mantissas) {
    if (m == 0 || m >= work::kTen) continue;
    const int zeros = kDigits - work::DecimalDigits(m);
    for (int exponent : {1, zeros, zeros + 1, 128, 255}) {
      const Work got = work::Normalise(m, exponent, 1);
      if (exponent - zeros <= 0) {
        EXPECT_TRUE(got.IsZero()) << m << " at " << exponent;
        continue;
      }
      EXPECT_EQ(got.m, m * bcd::Pow10(zeros)) << m << " at " << exponent;
      EXPECT_EQ(got.e, exponent - zeros) << m << " at " << exponent;
      EXPECT_EQ(got.sign, 1) << m;
    }
  }
}

TEST(WorkFormHelpers, OnlyPlainNumbersEnterTheWorkingForm) {
  struct Row {
    int mantissa_byte;  // which byte to change, -1 for none
    std::uint8_t value;
    std::uint8_t sign;
    std::uint8_t exponent;
    bool plain;
    const char* why;
  };
  const Row rows[] = {
      {-1, 0, 0, 0x81, true, "one"},
      {-1, 0, 1, 0x01, true, "minus one at the lowest exponent"},
      {-1, 0, 0, 0xFF, true, "at the highest exponent"},
      {0, 0x09, 0, 0x81, false, "first digit 0"},
      {0, 0xA0, 0, 0x81, false, "first nibble above 9"},
      {kMantissaBytes - 1, 0x0A, 0, 0x81, false, "last nibble above 9"},
      {kMantissaBytes - 1, 0xF9, 0, 0x81, false, "last byte's high nibble above 9"},
      {-1, 0, 2, 0x81, false, "sign byte 2"},
      {-1, 0, 0x80, 0x81, false, "sign byte 80h"},
  };
  for (const Row& row : rows) {
    DecimalNumber x = One();
    if (row.mantissa_byte >= 0) x.bytes[row.mantissa_byte] = row.value;
    x.bytes[kSignOffset] = row.sign;
    x.bytes[kExponentOffset] = row.exponent;
    EXPECT_EQ(work::IsPlain(x), row.plain) << row.why;
  }
  EXPECT_TRUE(work::IsPlain(DecimalNumber{})) << "zero";
  DecimalNumber zero_with_digits = One();
  zero_with_digits.bytes[kExponentOffset] = 0;
  EXPECT_FALSE(work::IsPlain(zero_with_digits)) << "exponent 0 with digits";
  DecimalNumber negative_zero;
  negative_zero.bytes[kSignOffset] = 1;
  EXPECT_FALSE(work::IsPlain(negative_zero)) << "exponent 0 with sign 1";
  // Every single nibble above 9 anywhere in the mantissa is found.
  for (int nibble = 0; nibble < kDigits; ++nibble) {
    for (int v = 10; v < 16; ++v) {
      DecimalNumber x = bcd::Make(0x123456789012ULL & bcd::kMantissaMask, 0, 0x81);
      std::uint8_t& byte = x.bytes[nibble / 2];
      byte =
          static_cast<std::uint8_t>(nibble % 2 == 0 ? (byte & 0x0F) | (v << 4) : (byte & 0xF0) | v);
      EXPECT_FALSE(work::IsPlain(x)) << nibble << " " << v;
    }
  }
}

}  // namespace
}  // namespace tarn::number
