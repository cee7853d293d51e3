// The decimal operations on tables of {operands, result in TARN12, in TARN8}.
#include "number/decimal.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/error_codes.h"
#include "number/bcd.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kNumberBytes;
using machine::MinusOne;
using machine::One;
namespace {

using testing::Attempt;
using testing::ErrorOf;
using testing::Hex;
using testing::N;
using testing::Outcome;
using testing::Pick;

// A number from its digits (left-aligned in the mantissa) and exponent byte,
// for values the reader cannot spell (exponents below E-126).
DecimalNumber Raw(std::uint64_t digits, int count, int exponent, int sign = 0) {
  // The digits are given in BCD, one hex digit each, and `count` says how many there are, leading
  // zeros included. In the 12-digit width Raw(0x101, 3, 2) shifts by 36 bits and gives the
  // mantissa 101000000000.
  return bcd::Make(digits << (4 * (kDigits - count)), static_cast<std::uint8_t>(sign),
                   static_cast<std::uint8_t>(exponent));
}

// Expected texts: a number, or "E<code>" for an error.
Outcome Expect(const char* text) {
  // Only an error text starts with E; a number such as 1E12 starts with a digit, a point or a
  // minus sign. An expected error is paired with a zero value, and Attempt's outcome has to
  // compare equal to that pair.
  if (text[0] == 'E') return {DecimalNumber{}, std::stoi(text + 1)};
  return {N(text), 0};
}

// One row serves both widths: the operands are read at the width being built, and Pick chooses the
// result column. A null result skips the row for that width.
struct BinaryCase {
  char op;
  const char* a;
  const char* b;
  const char* result12;
  const char* result8;
};

Outcome Apply(char op, const DecimalNumber& a, const DecimalNumber& b) {
  return Attempt([&](DecimalNumber& r) {
    switch (op) {
      case '+':
        DecimalAdd(a, b, r);
        break;
      case '-':
        DecimalSubtract(a, b, r);
        break;
      case '*':
        DecimalMultiply(a, b, r);
        break;
      // Any operator other than +, - and * divides, so a mistyped one in the table is not noticed
      // here.
      default:
        DecimalDivide(a, b, r);
        break;
    }
  });
}

TEST(DecimalArithmetic, TableOfResults) {
  // In sums the smaller operand is rounded to the larger one's last place before the two are
  // combined. So 1 - 5E-12 is .99999999999 in 12 digits, although .999999999995 would fit.
  // Likewise 1 - .99999999 is 0 in 8 digits, because .99999999 first loses a digit and rounds up
  // to 1. Operands longer than the width are rounded when read: 999999999999 is already 1E12 in 8
  // digits.
  const BinaryCase cases[] = {
      {'/', "2", "3", ".666666666667", ".66666667"},
      {'/', "1", "3", ".333333333333", ".33333333"},
      {'+', "999999999999", "1", "1E12", "1E12"},
      {'+', "99999999", "1", "100000000", "1E8"},
      {'-', "1", ".999999999999", "0", "0"},
      {'-', "1", ".99999999", "1E-8", "0"},
      {'+', "1", "5E-12", "1.00000000001", "1"},
      {'+', "1", "4E-12", "1", "1"},
      {'+', "1", "5E-13", "1", "1"},
      {'+', "1", "5E-8", "1.00000005", "1.0000001"},
      {'+', "1", "4E-8", "1.00000004", "1"},
      {'-', "1", "5E-12", ".99999999999", "1"},
      {'-', "1", "5E-8", ".99999995", ".9999999"},
      {'-', "5E-12", "1", "-.99999999999", "-1"},
      {'+', "-1", "-5E-12", "-1.00000000001", "-1"},
      {'-', "1.5", "1.5", "0", "0"},
      {'-', "1.25", "1.5", "-.25", "-.25"},
      {'-', "-3", "-5", "2", "2"},
      {'+', "0", "-7", "-7", "-7"},
      {'-', "0", "-7", "7", "7"},
      {'-', "7", "0", "7", "7"},
      {'+', "0", "0", "0", "0"},
      {'-', "0", "0", "0", "0"},
      // Carry out of the top digit, rounded on the digit shifted out.
      {'+', "999999999999", "999999999999", "2E12", "2E12"},
      {'+', "99999999", "99999999", "199999998", "2E8"},
      {'+', "555555555555", "555555555555", "1.11111111111E12", "1.1111111E12"},
      {'+', "55555555", "55555555", "111111110", "1.1111111E8"},
      {'+', "9.99999999999E126", "9.99999999999E126", "E105", nullptr},
      {'+', "9.9999999E126", "9.9999999E126", "E105", "E105"},
      {'+', "9.99999999999E126", "5E114", "E105", nullptr},
      {'+', "9.99999999999E126", "4E114", "9.99999999999E126", nullptr},
      {'+', "9.9999999E126", "5E118", "9.99999995E126", "E105"},
      {'+', "9.9999999E126", "4E118", "9.99999994E126", "9.9999999E126"},
      {'*', "1E-100", "1E-100", "0", "0"},
      {'*', "1E63", "1E63", "1E126", "1E126"},
      {'*', "1E63", "1E64", "E105", "E105"},
      {'*', ".3E64", ".3E64", "9E126", "9E126"},
      {'*', ".5E64", ".5E64", "E105", "E105"},
      {'*', ".5E64", ".2E65", "E105", "E105"},
      {'*', "-2", "3", "-6", "-6"},
      {'*', "-2", "-3", "6", "6"},
      {'*', "0", "-3", "0", "0"},
      {'*', "999999999999", "999999999999", "9.99999999998E23", "1E24"},
      {'*', "99999999", "99999999", "9.9999998E15", "9.9999998E15"},
      {'*', ".111111111111", "9", ".999999999999", ".99999999"},
      {'*', ".11111111", "9", ".99999999", ".99999999"},
      {'*', ".5", "1.00000000001", ".500000000005", ".5"},
      {'*', ".5", "1.0000001", ".50000005", ".50000005"},
      {'*', ".5", "1.00000000003", ".500000000015", ".5"},
      {'*', "3", "3.33333333335", "10.0000000001", "9.9999999"},
      {'*', "1.5", "1.5", "2.25", "2.25"},
      {'*', "1.00000000001", "1.00000000001", "1.00000000002", "1"},
      {'*', "1.0000001", "1.0000001", "1.0000002", "1.0000002"},
      {'/', "5", "0", "E41", "E41"},
      {'/', "0", "0", "E41", "E41"},
      {'/', "0", "5", "0", "0"},
      {'/', "1E126", ".2", "E5", "E5"},
      {'/', "1E126", "2", "5E125", "5E125"},
      {'/', "1E126", "1E-126", "E5", "E5"},
      {'/', "-6", "3", "-2", "-2"},
      {'/', "6", "-4", "-1.5", "-1.5"},
      {'/', "1", "7", ".142857142857", ".14285714"},
      {'/', "2", "7", ".285714285714", ".28571429"},
      {'/', "1E-120", "1E10", "0", "0"},
      {'/', "999999999999", "100000000000", "9.99999999999", "10"},
  };
  for (const BinaryCase& c : cases) {
    // This has to come before N reads the operands: 9.99999999999E126 rounded to 8 digits would be
    // 1E127, which is beyond the largest exponent.
    if (Pick(c.result12, c.result8) == nullptr) continue;  // not readable in this width
    const Outcome got = Apply(c.op, N(c.a), N(c.b));
    const Outcome want = Expect(Pick(c.result12, c.result8));
    EXPECT_EQ(got, want) << c.a << ' ' << c.op << ' ' << c.b << " gave " << Hex(got.value)
                         << "error " << got.error << ", want " << Hex(want.value);
  }
}

// Exponent byte e stands for a factor of 10^(e-128) on a mantissa below 1, and 1 is the lowest a
// nonzero number can have. The cases come in pairs, one that just stays at 1 and one that would
// need 0.
TEST(DecimalArithmetic, ExponentEdgesBelowTheReadableRange) {
  DecimalNumber r;
  // 0.1E-126 - 0.9E-127 = 0.1E-127: normalising down to exponent 1.
  DecimalSubtract(Raw(1, 1, 2), Raw(9, 1, 1), r);
  EXPECT_EQ(r, Raw(1, 1, 1));
  // One digit lower would need exponent 0: zero.
  DecimalSubtract(Raw(0x101, 3, 2), Raw(1, 1, 2), r);
  // .101 - .1 leaves .001, and moving its digit up two places would take the exponent from 2 to 0.
  EXPECT_EQ(r, DecimalNumber{});
  // A product whose top digit is 0 at exponent 1 underflows; one at 1 stays.
  DecimalMultiply(Raw(2, 1, 65), Raw(2, 1, 64), r);
  EXPECT_EQ(r, DecimalNumber{});
  // The exponents give 65 + 64 - 128 = 1. Here .5 times .2 is .10, which needs no shift and stays
  // at 1; .2 times .2 above is .04, whose leading 0 would push it down to 0.
  DecimalMultiply(Raw(5, 1, 65), Raw(2, 1, 64), r);
  EXPECT_EQ(r, Raw(1, 1, 1));
  // A quotient at exponent 1 whose first digit is 0 underflows.
  DecimalDivide(Raw(1, 1, 1), N("2"), r);
  EXPECT_EQ(r, DecimalNumber{});
  // .2 / .2 is 1, stored as .1 with the exponent one higher, and that step brings it up to 1. The
  // .1 / .2 above is .5 and gets no such step.
  DecimalDivide(Raw(2, 1, 1), N("2"), r);
  EXPECT_EQ(r, Raw(1, 1, 1));
}

TEST(DecimalArithmetic, DestinationMayBeAnOperandAndSurvivesErrors) {
  DecimalNumber a = N("2"), b = N("3");
  // The destination is in turn the first operand, both operands and the second operand, so an
  // operation must not write its result before it has finished reading both.
  DecimalAdd(a, b, a);
  EXPECT_EQ(a, N("5"));
  DecimalMultiply(a, a, a);
  EXPECT_EQ(a, N("25"));
  DecimalDivide(a, b, b);
  EXPECT_EQ(b, N(Pick("8.33333333333", "8.3333333")));

  // Each failing call gets the same destination, and the single check at the end shows that none
  // of them wrote to it before raising its error.
  DecimalNumber dest = N("42");
  const DecimalNumber big = N("9E126");
  EXPECT_EQ(ErrorOf([&] { DecimalAdd(big, big, dest); }), machine::err::kOverflow);
  EXPECT_EQ(ErrorOf([&] { DecimalMultiply(big, big, dest); }), machine::err::kOverflow);
  EXPECT_EQ(ErrorOf([&] { DecimalDivide(big, N("0"), dest); }), machine::err::kDivisionByZero);
  EXPECT_EQ(ErrorOf([&] { DecimalDivide(big, N("1E-5"), dest); }), machine::err::kArgumentRange);
  EXPECT_EQ(dest, N("42"));
}

// Pins the stored bytes, which the other tests would not notice changing: packed BCD digits with
// the first digit in the high nibble, then a sign byte, then the exponent byte. 12 is .12E2, so it
// is stored as 12 00 ... with exponent 0x82.
TEST(DecimalArithmetic, StoredLayoutOfConstants) {
  EXPECT_EQ(N("1"), One());
  EXPECT_EQ(N("-1"), MinusOne());
  const DecimalNumber two_thirds =
      Attempt([](DecimalNumber& r) { DecimalDivide(N("2"), N("3"), r); }).value;
  if (kDigits == 12) {
    const std::uint8_t one[] = {0x10, 0, 0, 0, 0, 0, 0, 0x81};
    const std::uint8_t minus_one[] = {0x10, 0, 0, 0, 0, 0, 1, 0x81};
    const std::uint8_t half[] = {0x50, 0, 0, 0, 0, 0, 0, 0x80};
    const std::uint8_t twelve[] = {0x12, 0, 0, 0, 0, 0, 0, 0x82};
    const std::uint8_t thirds[] = {0x66, 0x66, 0x66, 0x66, 0x66, 0x67, 0, 0x80};
    EXPECT_EQ(One(), DecimalNumber::Load(one));
    EXPECT_EQ(MinusOne(), DecimalNumber::Load(minus_one));
    EXPECT_EQ(N(".5"), DecimalNumber::Load(half));
    EXPECT_EQ(N("12"), DecimalNumber::Load(twelve));
    EXPECT_EQ(two_thirds, DecimalNumber::Load(thirds));
  } else {
    const std::uint8_t one[] = {0x10, 0, 0, 0, 0, 0x81};
    const std::uint8_t thirds[] = {0x66, 0x66, 0x66, 0x67, 0, 0x80};
    EXPECT_EQ(One(), DecimalNumber::Load(one));
    EXPECT_EQ(two_thirds, DecimalNumber::Load(thirds));
  }
  std::uint8_t stored[kNumberBytes + 1] = {};
  // One byte past the number acts as a guard: Store must write kNumberBytes bytes and leave it
  // alone.
  stored[kNumberBytes] = 0xEE;
  two_thirds.Store(stored);
  EXPECT_EQ(DecimalNumber::Load(stored), two_thirds);
  EXPECT_EQ(stored[kNumberBytes], 0xEE);
}

// Each pair is compared both ways round, so an equal pair must report `greater` in neither
// direction. The negative rows matter because a larger exponent or mantissa there means a smaller
// number.
TEST(DecimalCompare, OrdersBySignExponentAndMantissa) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // -1 a < b, 0 equal, 1 a > b
  } const cases[] = {
      {"0", "-1", 1},       {"-2", "-1", -1},   {"1.25", "1.5", -1},  {"-1.5", "-1.25", -1},
      {"0", "0", 0},        {"1E-100", "0", 1}, {"-1E-100", "0", -1}, {"10", "9.99", 1},
      {"-10", "-9.99", -1}, {"3", "3", 0},      {"-3", "-3", 0},      {"1E100", "1E99", 1},
  };
  for (const Case& c : cases) {
    const Comparison ab = DecimalCompare(N(c.a), N(c.b));
    const Comparison ba = DecimalCompare(N(c.b), N(c.a));
    EXPECT_EQ(ab.equal, c.order == 0) << c.a << " vs " << c.b;
    EXPECT_EQ(ab.greater, c.order > 0) << c.a << " vs " << c.b;
    EXPECT_EQ(ba.greater, c.order < 0) << c.b << " vs " << c.a;
  }
}

TEST(DecimalInPlace, TruncateSignNegateAbs) {
  // Truncation goes towards zero, and -.5 becomes a plain 0 without a sign. Some 8-digit results
  // differ because the operand was rounded on reading, before truncation: 1.99999999999 is read as
  // 2, and 99999999999.9 as 1E11.
  struct Case {
    const char* x;
    const char* truncated12;
    const char* truncated8;
    const char* sign;
  } const cases[] = {
      {"-2.5", "-2", "-2", "-1"},
      {"-.5", "0", "0", "-1"},
      {"99999999999.9", "99999999999", "1E11", "1"},
      {"9999999.9", "9999999", "9999999", "1"},
      {"123456789012", "123456789012", "123456790000", "1"},
      {"1E20", "1E20", "1E20", "1"},
      {"-.001", "0", "0", "-1"},
      {"0", "0", "0", "0"},
      {"7", "7", "7", "1"},
      {"1.99999999999", "1", "2", "1"},
  };
  for (const Case& c : cases) {
    const DecimalNumber x = N(c.x);
    DecimalNumber t = x;
    DecimalTruncate(t);
    EXPECT_EQ(t, N(Pick(c.truncated12, c.truncated8))) << c.x;
    // The expected answer comes from the truncation just checked, so values with no fraction left,
    // such as 1E20, count as integers.
    EXPECT_EQ(DecimalIsInteger(x), t == x) << c.x;
    DecimalNumber s = x;
    DecimalSign(s);
    EXPECT_EQ(s, N(c.sign)) << c.x;
    DecimalNumber neg = x;
    DecimalNegate(neg);
    DecimalNumber diff;
    // Adding x to its negation must give exactly zero, which checks the flipped sign without
    // spelling out the negated number. For a positive x it also leaves DecimalAbs a negative
    // number to work on.
    DecimalAdd(x, neg, diff);
    EXPECT_EQ(diff, DecimalNumber{}) << c.x;
    DecimalAbs(neg);
    EXPECT_EQ(neg.Sign(), 0) << c.x;
  }
  DecimalNumber zero;
  DecimalNegate(zero);
  EXPECT_EQ(zero, DecimalNumber{});  // no negative zero
}

TEST(DecimalToWord, LimitsAndSigns) {
  // The fraction is dropped before the range is checked, so 65535.99 passes as 65535, and -.5
  // passes even in the common form as a 0 that is not negative. The `negative` column is read only
  // where the signed form succeeds.
  struct Case {
    const char* x;
    int word;              // -1: error 34 in the common form
    int signed_magnitude;  // -1: error 34 in the signed form too
    bool negative;
  } const cases[] = {
      {"65535.99", 65535, 65535, false},
      {"65535", 65535, 65535, false},
      {"65536", -1, -1, false},
      {"99999", -1, -1, false},
      {"1E20", -1, -1, false},
      {"-.5", 0, 0, false},
      {"-1", -1, 1, true},
      {"-65535", -1, 65535, true},
      {"-65536", -1, -1, true},
      {"0", 0, 0, false},
      {".999", 0, 0, false},
      {"12345.6", 12345, 12345, false},
  };
  for (const Case& c : cases) {
    const DecimalNumber x = N(c.x);
    if (c.word < 0) {
      EXPECT_EQ(ErrorOf([&] { DecimalToWord(x); }), machine::err::kIntegerRange) << c.x;
    } else {
      EXPECT_EQ(DecimalToWord(x), c.word) << c.x;
    }
    // The two forms are checked apart because -1 to -65535 fail in the common form and succeed in
    // the signed one.
    if (c.signed_magnitude < 0) {
      EXPECT_EQ(ErrorOf([&] { DecimalToSignedWord(x); }), machine::err::kIntegerRange) << c.x;
    } else {
      const SignedWord w = DecimalToSignedWord(x);
      EXPECT_EQ(w.magnitude, c.signed_magnitude) << c.x;
      EXPECT_EQ(w.negative, c.negative) << c.x;
    }
  }
}

TEST(WordToDecimal, EveryWordReadsBackAndMatchesItsText) {
  // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would not
  // end.
  for (int w = 0; w <= 65535; ++w) {
    const DecimalNumber x = WordToDecimal(static_cast<std::uint16_t>(w));
    // Equality with the number read from text also shows that the result is normalised, which
    // reading the word back would not.
    ASSERT_EQ(x, N(std::to_string(w).c_str())) << w;
    ASSERT_EQ(DecimalToWord(x), w);
  }
}

}  // namespace
}  // namespace tarn::number
