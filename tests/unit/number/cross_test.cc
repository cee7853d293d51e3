// The fast operations against the digit-by-digit model, on many seeded random
// operands chosen to reach the carries, roundings and exponent limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "number/bcd.h"
#include "number/decimal.h"
#include "number/decimal_detail.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/reference.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
using machine::kSignOffset;
namespace {

using testing::Attempt;
using testing::Hex;
using testing::Operands;
using testing::Outcome;

// Runs each fast operation and its slow model on the same operands and demands the same outcome,
// error code included. A generator with a fixed seed supplies the operands, so a failure comes
// back on the next run, and adding or removing a draw changes all the operands after it. The first
// mismatch ends its test and prints the operand bytes. Attempt turns a raised error into a value
// that can be compared, so rounds that overflow count as checks too.
constexpr int kRounds = 200000;

TEST(DecimalCrossCheck, AddAndSubtractMatchTheModel) {
  Operands gen(12345);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    const DecimalNumber b = gen.Near(a);
    const Outcome sum = Attempt([&](DecimalNumber& r) { DecimalAdd(a, b, r); });
    const Outcome model_sum = Attempt([&](DecimalNumber& r) { reference::Add(a, b, r); });
    ASSERT_EQ(sum, model_sum) << Hex(a) << "+ " << Hex(b) << "gave " << Hex(sum.value) << "want "
                              << Hex(model_sum.value);
    // The same pair serves both operations: with equal signs the sum adds the magnitudes and the
    // difference cancels them, with unlike signs it is the other way round.
    const Outcome diff = Attempt([&](DecimalNumber& r) { DecimalSubtract(a, b, r); });
    const Outcome model_diff = Attempt([&](DecimalNumber& r) { reference::Subtract(a, b, r); });
    ASSERT_EQ(diff, model_diff) << Hex(a) << "- " << Hex(b) << "gave " << Hex(diff.value) << "want "
                                << Hex(model_diff.value);
  }
}

TEST(DecimalCrossCheck, MultiplyMatchesTheModel) {
  Operands gen(777);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    const DecimalNumber b = gen.Partner(a);
    const Outcome product = Attempt([&](DecimalNumber& r) { DecimalMultiply(a, b, r); });
    const Outcome model = Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r); });
    ASSERT_EQ(product, model) << Hex(a) << "* " << Hex(b) << "gave " << Hex(product.value)
                              << "want " << Hex(model.value);
    const Outcome short_product =
        Attempt([&](DecimalNumber& r) { DecimalMultiplyShortProduct(a, b, r); });
    const Outcome short_model =
        Attempt([&](DecimalNumber& r) { reference::Multiply(a, b, r, true); });
    ASSERT_EQ(short_product, short_model) << Hex(a) << "*s " << Hex(b);
  }
}

TEST(DecimalCrossCheck, DivideMatchesTheModel) {
  Operands gen(4242);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    DecimalNumber b = gen.Partner(a);
    if (gen.Below(2) == 0 && !b.IsZero()) {  // quotients near the limits
      // The quotient's exponent byte is about a - b + 128. For a at 200 and a shift of 0, b
      // becomes 74 and the quotient lands at 254, near the top; for a at 100 the 254 branch gives
      // b = 228 and a quotient at 0, near the bottom. The clamp keeps b a nonzero number with a
      // valid exponent byte.
      b.bytes[kExponentOffset] = static_cast<std::uint8_t>(
          std::clamp(a.Exponent() - 126 + gen.Below(5) - 2 + (gen.Below(2) ? 0 : 254), 1, 255));
    }
    const Outcome quotient = Attempt([&](DecimalNumber& r) { DecimalDivide(a, b, r); });
    const Outcome model = Attempt([&](DecimalNumber& r) { reference::Divide(a, b, r); });
    ASSERT_EQ(quotient, model) << Hex(a) << "/ " << Hex(b) << "gave " << Hex(quotient.value)
                               << "want " << Hex(model.value);
  }
}

TEST(DecimalCrossCheck, CompareTruncateAndWordsMatchTheModel) {
  Operands gen(99);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number();
    // Half the time b differs from a in one byte only.
    DecimalNumber b = a;
    if (gen.Below(2) == 0) {
      b = gen.Near(a);
    } else if (!a.IsZero()) {
      const int byte = gen.Below(kMantissaBytes);
      // Only the low digit of the byte changes, so the leading digit stays nonzero and b stays
      // normalised. The draw may hit the old digit, which leaves b equal to a.
      b.bytes[byte] = static_cast<std::uint8_t>((b.bytes[byte] & 0xF0) | gen.Below(10));
    }
    const Comparison c = DecimalCompare(a, b);
    const Comparison m = reference::Compare(a, b);
    ASSERT_EQ(c.greater, m.greater) << Hex(a) << "vs " << Hex(b);
    ASSERT_EQ(c.equal, m.equal) << Hex(a) << "vs " << Hex(b);

    DecimalNumber t = a, mt = a;
    DecimalTruncate(t);
    reference::Truncate(mt);
    ASSERT_EQ(t, mt) << Hex(a);
    // A number is an integer exactly when truncating it changes nothing, so the model's result
    // serves as the answer here.
    ASSERT_EQ(DecimalIsInteger(a), mt == a) << Hex(a);

    DecimalNumber w = a;
    // These exponents lie around the word limit: 65535 is .65535E5, exponent byte 133. A zero
    // keeps exponent 0 and so stays zero.
    w.bytes[kExponentOffset] = static_cast<std::uint8_t>(a.IsZero() ? 0 : 126 + gen.Below(9));
    if (gen.Below(4) == 0) {  // bytes that are not BCD, or a leading digit 0
      for (int k = 0; k < kMantissaBytes; ++k)
        w.bytes[k] = static_cast<std::uint8_t>(gen.Below(256));
      w.bytes[kSignOffset] = static_cast<std::uint8_t>(gen.Below(3));
      w.bytes[kExponentOffset] = static_cast<std::uint8_t>(126 + gen.Below(12));
    }
    const Outcome word = Attempt([&](DecimalNumber& r) {
      const SignedWord s = DecimalToSignedWord(w);
      r = WordToDecimal(s.magnitude);
      // The sign byte carries the flag into the comparison, so a wrong `negative` shows even when
      // the magnitude is 0.
      r.bytes[kSignOffset] = s.negative;
    });
    const Outcome model_word = Attempt([&](DecimalNumber& r) {
      const SignedWord s = reference::ToSignedWord(w);
      r = WordToDecimal(s.magnitude);
      r.bytes[kSignOffset] = s.negative;
    });
    ASSERT_EQ(word, model_word) << Hex(w);
  }
}

}  // namespace
}  // namespace tarn::number
