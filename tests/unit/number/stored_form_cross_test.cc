// The addition, subtraction and comparison of stored numbers against the
// earlier forms of the same operations (earlier_forms.h) on any bytes at all,
// and against the digit-by-digit model on the sums programs make most: a
// small integer added to an integer (a counter, a loop step), with carries
// through every digit, results that gain a digit and round, the exponent
// limits, zeros, negative operands and equal magnitudes.
#include <gtest/gtest.h>

#include <random>

#include "number/bcd.h"
#include "number/decimal.h"
#include "tests/unit/number/earlier_forms.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/reference.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
using machine::kNumberBytes;
using machine::kSignOffset;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::Operands;
using testing::Outcome;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 100000;
#else
constexpr int kRounds = 1000000;
#endif

// Bytes of one of several kinds: wholly random; a plain number with one byte
// replaced (a digit above 9, a leading 0, a sign byte other than 0 and 1);
// random mantissa bytes under a plain sign and exponent.
class AnyBytes {
 public:
  explicit AnyBytes(std::uint64_t seed) : gen_(seed), rng_(seed * 31 + 7) {}

  DecimalNumber Next(const DecimalNumber* near = nullptr) {
    DecimalNumber x = near != nullptr ? gen_.Near(*near) : gen_.Number();
    switch (rng_() % 4) {
      case 0:
        for (auto& byte : x.bytes) byte = Byte();
        break;
      case 1:
        x.bytes[rng_() % kNumberBytes] = Byte();
        break;
      case 2:
        for (int i = 0; i < kMantissaBytes; ++i) x.bytes[i] = Byte();
        break;
      default:
        break;  // a plain number now and then, beside the others
    }
    if (near != nullptr && rng_() % 2 == 0) {  // exponents close together
      const int e = near->Exponent() + static_cast<int>(rng_() % 33) - 16;
      x.bytes[kExponentOffset] = static_cast<std::uint8_t>(e < 0 ? 0 : (e > 255 ? 255 : e));
    }
    return x;
  }

 private:
  std::uint8_t Byte() { return static_cast<std::uint8_t>(rng_()); }

  Operands gen_;
  std::mt19937_64 rng_;
};

// The operation into each possible destination (a fresh one, a itself, b
// itself) gives the same outcome, and an error leaves the destination as it
// was.
template <typename Op>
Outcome AttemptEveryDestination(Op op, const DecimalNumber& a, const DecimalNumber& b) {
  const Outcome fresh = Attempt([&](DecimalNumber& r) { op(a, b, r); });
  DecimalNumber in_a = a;
  DecimalNumber in_b = b;
  const Outcome into_a = Attempt([&](DecimalNumber& r) {
    op(in_a, b, in_a);
    r = in_a;
  });
  const Outcome into_b = Attempt([&](DecimalNumber& r) {
    op(a, in_b, in_b);
    r = in_b;
  });
  EXPECT_EQ(fresh, into_a) << Hex(a) << "with " << Hex(b);
  EXPECT_EQ(fresh, into_b) << Hex(a) << "with " << Hex(b);
  if (fresh.error != 0) {
    EXPECT_EQ(in_a, a);
    EXPECT_EQ(in_b, b);
  }
  return fresh;
}

TEST(StoredFormCrossCheck, WordHelpersMatchTheEarlierOnes) {
  std::mt19937_64 rng(2026);
  for (int i = 0; i < kRounds; ++i) {
    const std::uint64_t a = rng() >> (rng() % 16);
    const std::uint64_t b = rng() >> (rng() % 16);
    ASSERT_EQ(bcd::Add(a, b), earlier::Add(a, b)) << std::hex << a << " + " << b;
    ASSERT_EQ(bcd::Sub(a, b), earlier::Sub(a, b)) << std::hex << a << " - " << b;
    ASSERT_EQ(bcd::Sub(a, b, 1), earlier::Sub(a, b, 1)) << std::hex << a << " - " << b;
  }
}

TEST(StoredFormCrossCheck, AnyBytesAddSubtractAndCompareAsBefore) {
  AnyBytes gen(555);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Next();
    const DecimalNumber b = gen.Next(&a);
    const Outcome sum = AttemptEveryDestination(DecimalAdd, a, b);
    const Outcome was_sum = Attempt([&](DecimalNumber& r) { earlier::DecimalAdd(a, b, r); });
    ASSERT_EQ(sum, was_sum) << Hex(a) << "+ " << Hex(b) << "gave " << Hex(sum.value) << "was "
                            << Hex(was_sum.value);
    const Outcome diff = AttemptEveryDestination(DecimalSubtract, a, b);
    const Outcome was_diff = Attempt([&](DecimalNumber& r) { earlier::DecimalSubtract(a, b, r); });
    ASSERT_EQ(diff, was_diff) << Hex(a) << "- " << Hex(b) << "gave " << Hex(diff.value) << "was "
                              << Hex(was_diff.value);
    const Comparison c = DecimalCompare(a, b);
    const Comparison was = earlier::DecimalCompare(a, b);
    ASSERT_EQ(c.greater, was.greater) << Hex(a) << "vs " << Hex(b);
    ASSERT_EQ(c.equal, was.equal) << Hex(a) << "vs " << Hex(b);
  }
}

// An integer of 1..n digits, often all nines or nines below a digit, so that
// adding 1 carries through every digit and may gain one.
DecimalNumber Integer(Operands& gen, int sign) {
  const int digits = 1 + gen.Below(kDigits);
  std::uint64_t value = 0;
  const int shape = gen.Below(4);
  for (int i = 0; i < digits; ++i) {
    const int d = shape == 0 ? 9 : (shape == 1 && i > 0 ? 9 : gen.Below(10));
    value = value * 10 + static_cast<std::uint64_t>(i == 0 && d == 0 ? 1 : d);
  }
  // The digits moved to the top of the mantissa word, as a normalised number
  // holds them.
  const DecimalNumber x =
      bcd::Make(bcd::FromBinary(value) << (4 * (kDigits - digits)), static_cast<std::uint8_t>(sign),
                static_cast<std::uint8_t>(128 + digits));
  return x;
}

void ExpectSumsMatchTheModel(const DecimalNumber& a, const DecimalNumber& b) {
  const Outcome sum = Attempt([&](DecimalNumber& r) { DecimalAdd(a, b, r); });
  const Outcome model_sum = Attempt([&](DecimalNumber& r) { reference::Add(a, b, r); });
  ASSERT_EQ(sum, model_sum) << Hex(a) << "+ " << Hex(b) << "gave " << Hex(sum.value) << "want "
                            << Hex(model_sum.value);
  const Outcome diff = Attempt([&](DecimalNumber& r) { DecimalSubtract(a, b, r); });
  const Outcome model_diff = Attempt([&](DecimalNumber& r) { reference::Subtract(a, b, r); });
  ASSERT_EQ(diff, model_diff) << Hex(a) << "- " << Hex(b) << "gave " << Hex(diff.value) << "want "
                              << Hex(model_diff.value);
  const Comparison c = DecimalCompare(a, b);
  const Comparison m = reference::Compare(a, b);
  ASSERT_EQ(c.greater, m.greater) << Hex(a) << "vs " << Hex(b);
  ASSERT_EQ(c.equal, m.equal) << Hex(a) << "vs " << Hex(b);
}

TEST(StoredFormCrossCheck, SmallIntegersAddedToIntegersMatchTheModel) {
  Operands gen(31337);
  for (int i = 0; i < kRounds / 2; ++i) {
    const DecimalNumber k = Integer(gen, gen.Below(4) == 0 ? 1 : 0);
    DecimalNumber step = WordToDecimal(static_cast<std::uint16_t>(
        gen.Below(2) == 0 ? 1 + gen.Below(9) : 1 + gen.Below(gen.Below(2) == 0 ? 999 : 65535)));
    if (gen.Below(4) == 0) DecimalNegate(step);
    ASSERT_NO_FATAL_FAILURE(ExpectSumsMatchTheModel(k, step));
    ASSERT_NO_FATAL_FAILURE(ExpectSumsMatchTheModel(step, k));
  }
}

TEST(StoredFormCrossCheck, ExponentLimitsZerosAndEqualMagnitudesMatchTheModel) {
  Operands gen(8080);
  for (int i = 0; i < kRounds / 4; ++i) {
    // Exponents at either end and a few apart: sums that overflow past 255,
    // differences that vanish below 1, shifts of 0 to n + 2 digits.
    const bool high = gen.Below(2) == 0;
    const int ea = high ? 255 - gen.Below(3) : 1 + gen.Below(3);
    const int d = gen.Below(kDigits + 3);
    const DecimalNumber a = gen.Number(ea);
    DecimalNumber b = gen.Number(high ? ea - d : ea + d);
    ASSERT_NO_FATAL_FAILURE(ExpectSumsMatchTheModel(a, b));
    // The same magnitude with either sign: exact zeros and doublings.
    b = a;
    if (gen.Below(2) == 0) DecimalNegate(b);
    ASSERT_NO_FATAL_FAILURE(ExpectSumsMatchTheModel(a, b));
    ASSERT_NO_FATAL_FAILURE(ExpectSumsMatchTheModel(a, DecimalNumber{}));
    ASSERT_NO_FATAL_FAILURE(ExpectSumsMatchTheModel(DecimalNumber{}, a));
  }
}

TEST(StoredFormCrossCheck, CountingByOneAcrossDigitBoundaries) {
  // Counters run across each power of ten and back down, as loops do.
  const DecimalNumber one = machine::One();
  for (int digits = 1; digits < kDigits; ++digits) {
    DecimalNumber k = WordToDecimal(1);
    DecimalNumber ten = WordToDecimal(10);
    for (int i = 1; i < digits; ++i) DecimalMultiply(k, ten, k);  // 10^(digits-1)
    DecimalNumber start = k;
    DecimalMultiply(start, ten, start);
    DecimalSubtract(start, WordToDecimal(3), start);  // 10^digits - 3
    DecimalNumber up = start;
    for (int i = 0; i < 6; ++i) {
      DecimalNumber model;
      reference::Add(up, one, model);
      DecimalAdd(up, one, up);
      ASSERT_EQ(up, model) << digits << " digits, step " << i;
    }
    for (int i = 0; i < 6; ++i) {
      DecimalNumber model;
      reference::Subtract(up, one, model);
      DecimalSubtract(up, one, up);
      ASSERT_EQ(up, model) << digits << " digits, step down " << i;
    }
    ASSERT_EQ(up, start);
  }
}

}  // namespace
}  // namespace tarn::number
