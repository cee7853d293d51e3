// The power operator keeps the last exponent it took in the working form as
// a prepared factor.  An exponent whose bytes differ from the kept one in any
// byte, plain or not, must be taken afresh; the kept one must give what the
// stored-form steps give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/power_forms.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {
namespace {

using machine::DecimalNumber;
using machine::kNumberBytes;
using testing::Attempt;
using testing::Hex;
using testing::Outcome;

using testing::DeliveredPower;
using testing::StoredPower;

// Byte values that make plain and non-plain numbers out of a plain one: other
// digits, digits above 9, signs other than 0 and 1, exponent 0.
constexpr std::uint8_t kByteValues[] = {0x00, 0x01, 0x02, 0x09, 0x10, 0x19, 0x45,
                                        0x80, 0x81, 0x99, 0x9A, 0xA0, 0xFF};

TEST(PowerExponent, AnExponentDifferingInOneByteFromTheLastIsTakenAfresh) {
  testing::Operands gen(77);
  std::vector<DecimalNumber> bases;
  for (int i = 0; i < 40; ++i) {
    DecimalNumber a = gen.Number(125 + gen.Below(8));
    if (a.IsZero()) a = testing::N("3.5");
    bases.push_back(a);
  }
  const std::vector<DecimalNumber> exponents = {testing::N("2"), testing::N("0.5"),
                                                testing::N("-3"), testing::N("1.23456789")};
  int checked = 0;
  for (const DecimalNumber& exponent : exponents) {
    for (int byte = 0; byte < kNumberBytes; ++byte) {
      for (const std::uint8_t value : kByteValues) {
        DecimalNumber other = exponent;
        other.bytes[byte] = value;
        if (other == exponent) continue;
        for (const DecimalNumber& a : bases) {
          // The kept exponent, then one byte changed, then the kept one again
          // (taken afresh after the change), each against the stored form.
          for (const DecimalNumber* b :
               {&exponent, static_cast<const DecimalNumber*>(&other), &exponent}) {
            const Outcome want = StoredPower(a, *b);
            ASSERT_EQ(DeliveredPower(a, *b), want)
                << Hex(a) << "^ " << Hex(*b) << "(byte " << byte << " of " << Hex(exponent)
                << "set to " << int{value} << ")";
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 4000);
}

TEST(PowerExponent, ZeroAndNonPlainExponentsAfterAKeptOne) {
  // Zero after a kept exponent gives 1 for any plain base; the kept factor
  // is not taken for a zero exponent or a copy of the kept one with a sign
  // byte a program could POKE.
  const DecimalNumber base = testing::N("7.25");
  const DecimalNumber two = testing::N("2");
  DecimalNumber odd_sign = two;
  odd_sign.bytes[machine::kSignOffset] = 0x03;
  for (const DecimalNumber& b : {two, DecimalNumber{}, two, odd_sign, two, odd_sign}) {
    ASSERT_EQ(DeliveredPower(base, b), StoredPower(base, b)) << Hex(b);
  }
  ASSERT_EQ(DeliveredPower(base, DecimalNumber{}).value, testing::N("1"));
}

}  // namespace
}  // namespace tarn::number
