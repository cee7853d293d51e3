// The elementary functions as delivered (steps on the unpacked binary form,
// tables of recent results) against the same steps done by the stored-form
// operations and by the digit-by-digit model, result and error alike; then
// the tables themselves, and arguments whose bytes are not a plain number.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/memo.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/power_forms.h"
#include "tests/unit/number/reference_form.h"
#include "tests/unit/number/test_support.h"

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
using testing::Operands;
using testing::Outcome;

// One function in its three forms, with the exponent bytes its arguments are
// drawn from (so that most land where the function has work to do, and some
// beyond, where it raises its errors).
struct Function {
  const char* name;
  void (*delivered)(DecimalNumber&);
  DecimalNumber (*stored)(DecimalNumber);
  reference::Form (*model)(reference::Form);
  int low_exponent, high_exponent;
  int negative_percent;
};

template <typename T>
T StepsTangent(T x) {
  const T cosine = steps::Cosine(x);
  return steps::Divide(steps::Sine(x), cosine);
}
template <typename T>
T StepsLog10(T x) {
  return steps::Divide(steps::NaturalLog(x), steps::Tables<T>::kLn10);
}
reference::Form ModelTangent(reference::Form x) {
  const reference::Form cosine = steps::Cosine(x);
  return reference::Divide(steps::Sine(x), cosine);
}
reference::Form ModelLog10(reference::Form x) {
  return reference::Divide(steps::NaturalLog(x), steps::Tables<reference::Form>::kLn10);
}

const Function kFunctions[] = {
    {"SQR", Sqr, steps::SquareRoot<DecimalNumber>, steps::SquareRoot<reference::Form>, 1, 255, 5},
    {"SIN", Sin, steps::Sine<DecimalNumber>, steps::Sine<reference::Form>, 110, 141, 50},
    {"COS", Cos, steps::Cosine<DecimalNumber>, steps::Cosine<reference::Form>, 110, 141, 50},
    {"TAN", Tan, StepsTangent<DecimalNumber>, ModelTangent, 110, 141, 50},
    {"ATN", Atn, steps::Arctangent<DecimalNumber>, steps::Arctangent<reference::Form>, 100, 150,
     50},
    {"LOG", Log, steps::NaturalLog<DecimalNumber>, steps::NaturalLog<reference::Form>, 1, 255, 5},
    {"LOG10", Log10, StepsLog10<DecimalNumber>, ModelLog10, 1, 255, 5},
    {"EXP", Exp, steps::Exponential<DecimalNumber>, steps::Exponential<reference::Form>, 110, 132,
     50},
};

DecimalNumber Argument(Operands& gen, const Function& f) {
  DecimalNumber x = gen.Number(f.low_exponent + gen.Below(f.high_exponent - f.low_exponent + 1));
  if (!x.IsZero()) x.bytes[kSignOffset] = gen.Below(100) < f.negative_percent ? 1 : 0;
  return x;
}

Outcome Delivered(const Function& f, const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) {
    r = x;
    f.delivered(r);
  });
}
Outcome Stored(const Function& f, const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = f.stored(x); });
}
Outcome Model(const Function& f, const DecimalNumber& x) {
  return Attempt([&](DecimalNumber& r) { r = f.model(reference::Form{x}).x; });
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kModelRounds = 30000;  // the model is slow without optimisation
#else
constexpr int kModelRounds = 200000;
#endif
constexpr int kRounds = 200000;

TEST(ElementaryCrossCheck, DeliveredFunctionsMatchTheStoredFormSteps) {
  for (const Function& f : kFunctions) {
    Operands gen(100);
    for (int i = 0; i < kRounds; ++i) {
      const DecimalNumber x = Argument(gen, f);
      const Outcome got = Delivered(f, x);
      const Outcome want = Stored(f, x);
      ASSERT_EQ(got, want) << f.name << '(' << Hex(x) << ") gave " << Hex(got.value) << "E"
                           << got.error << " want " << Hex(want.value) << "E" << want.error;
    }
  }
}

TEST(ElementaryCrossCheck, DeliveredFunctionsMatchTheModelSteps) {
  for (const Function& f : kFunctions) {
    Operands gen(200);
    for (int i = 0; i < kModelRounds; ++i) {
      const DecimalNumber x = Argument(gen, f);
      const Outcome got = Delivered(f, x);
      const Outcome want = Model(f, x);
      ASSERT_EQ(got, want) << f.name << '(' << Hex(x) << ") gave " << Hex(got.value) << "E"
                           << got.error << " want " << Hex(want.value) << "E" << want.error;
    }
  }
}

// base ^ exponent in the three forms: as delivered and by the stored-form
// steps (power_forms.h), and by the steps on the digit-by-digit model.
using testing::DeliveredPower;
using testing::StoredPower;
Outcome ModelPower(const DecimalNumber& a, const DecimalNumber& b) {
  return Attempt([&](DecimalNumber& r) {
    r = steps::Power(reference::Form{a}, reference::Form{b}, [](const reference::Form& v) {
          return steps::NaturalLog(v);
        }).x;
  });
}

TEST(ElementaryCrossCheck, PowersMatchTheStoredFormAndTheModelSteps) {
  Operands gen(300);
  for (int i = 0; i < kRounds; ++i) {
    const DecimalNumber a = gen.Number(100 + gen.Below(61));
    const DecimalNumber b = gen.Number(120 + gen.Below(12));
    const Outcome got = DeliveredPower(a, b);
    const Outcome want = StoredPower(a, b);
    ASSERT_EQ(got, want) << Hex(a) << "^ " << Hex(b) << "gave " << Hex(got.value) << "want "
                         << Hex(want.value);
    if (i < kModelRounds) {
      const Outcome model = ModelPower(a, b);
      ASSERT_EQ(got, model) << Hex(a) << "^ " << Hex(b) << "gave " << Hex(got.value) << "want "
                            << Hex(model.value);
    }
  }
}

TEST(ElementaryMemo, HitsAndMissesGiveTheSameBytes) {
  // Each argument is taken three times: once new (or as left by an earlier
  // round), once straight after (a hit), and once after 300 others have
  // passed through the table (a miss again, most likely).
  for (const Function& f : kFunctions) {
    Operands gen(400);
    std::vector<DecimalNumber> xs;
    for (int i = 0; i < 300; ++i) xs.push_back(Argument(gen, f));
    for (int round = 0; round < 3; ++round) {
      for (const DecimalNumber& x : xs) {
        const Outcome want = Stored(f, x);
        ASSERT_EQ(Delivered(f, x), want) << f.name << '(' << Hex(x) << ')';
        ASSERT_EQ(Delivered(f, x), want) << f.name << '(' << Hex(x) << ") again";
      }
    }
  }
  // Powers of one base with many exponents, and one exponent with many bases.
  Operands gen(401);
  const DecimalNumber base = gen.Number(129);
  const DecimalNumber exponent = gen.Number(129);
  for (int i = 0; i < 2000; ++i) {
    const DecimalNumber b = gen.Number(127 + gen.Below(3));
    const DecimalNumber a = gen.Number(110 + gen.Below(40));
    for (int again = 0; again < 2; ++again) {
      ASSERT_EQ(DeliveredPower(base, b), StoredPower(base, b)) << Hex(base) << "^ " << Hex(b);
      ASSERT_EQ(DeliveredPower(a, exponent), StoredPower(a, exponent))
          << Hex(a) << "^ " << Hex(exponent);
    }
  }
}

TEST(ElementaryMemo, PowersAndLogarithmsShareTheLogarithmsOfTheirArguments) {
  // The power takes the logarithm of its base from the table LOG fills, and
  // enters it there for LOG: in either order, with the table cold or warm,
  // both give the stored-form steps' bytes.
  const Function& log = kFunctions[5];
  ASSERT_STREQ(log.name, "LOG");
  Operands gen(402);
  for (int i = 0; i < 20000; ++i) {
    DecimalNumber x = gen.Number(110 + gen.Below(40));
    if (x.IsZero()) continue;
    x.bytes[kSignOffset] = static_cast<std::uint8_t>(gen.Below(2));
    DecimalNumber magnitude = x;
    magnitude.bytes[kSignOffset] = 0;
    const DecimalNumber y = gen.Number(126 + gen.Below(5));
    const Outcome power = StoredPower(x, y);
    const Outcome logarithm = Stored(log, magnitude);
    if (i % 2 == 0) {
      ASSERT_EQ(DeliveredPower(x, y), power) << Hex(x) << "^ " << Hex(y);
      ASSERT_EQ(Delivered(log, magnitude), logarithm) << "LOG(" << Hex(magnitude) << ") after ^";
      // The table holds the logarithm of |x| under |x|'s bytes alone: LOG of
      // a negative x still fails.
      ASSERT_EQ(Delivered(log, x), Stored(log, x)) << "LOG(" << Hex(x) << ") after ^";
    } else {
      ASSERT_EQ(Delivered(log, magnitude), logarithm) << "LOG(" << Hex(magnitude) << ')';
      ASSERT_EQ(DeliveredPower(x, y), power) << Hex(x) << "^ " << Hex(y) << "after LOG";
    }
  }
}

TEST(ElementaryMemo, EveryByteOfTheArgumentsIsPartOfTheKey) {
  MemoTable<1> one;
  MemoTable<2> two;
  const DecimalNumber x = testing::N("1.23456789");
  const DecimalNumber value = testing::N("42");
  one.Enter({MemoKey(x)}, value);
  two.Enter({MemoKey(x), MemoKey(value)}, x);
  ASSERT_NE(one.Find({MemoKey(x)}), nullptr);
  EXPECT_EQ(*one.Find({MemoKey(x)}), value);
  ASSERT_NE(two.Find({MemoKey(x), MemoKey(value)}), nullptr);
  EXPECT_EQ(*two.Find({MemoKey(x), MemoKey(value)}), x);
  for (int byte = 0; byte < kNumberBytes; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      DecimalNumber y = x;
      y.bytes[byte] ^= static_cast<std::uint8_t>(1 << bit);
      EXPECT_EQ(one.Find({MemoKey(y)}), nullptr) << byte << ' ' << bit;
      EXPECT_EQ(two.Find({MemoKey(y), MemoKey(value)}), nullptr) << byte << ' ' << bit;
      EXPECT_EQ(two.Find({MemoKey(x), MemoKey(y)}), nullptr) << byte << ' ' << bit;
    }
  }
  // An empty table finds nothing for any nonzero key.
  const MemoTable<1> empty;
  EXPECT_EQ(empty.Find({MemoKey(value)}), nullptr);
}

TEST(ElementaryMemo, ErrorsAreNotEntered) {
  const struct {
    void (*f)(DecimalNumber&);
    const char* x;
    int error;
  } rows[] = {{Log, "-2", 5}, {Log10, "-2", 5}, {Sqr, "-2", 5}, {Exp, "300", 5}, {Exp, "-300", 5}};
  for (const auto& row : rows) {
    for (int again = 0; again < 2; ++again) {
      DecimalNumber x = testing::N(row.x);
      EXPECT_EQ(testing::ErrorOf([&] { row.f(x); }), row.error) << row.x;
      EXPECT_EQ(x, testing::N(row.x)) << "the argument stays as it was";
    }
  }
  for (int again = 0; again < 2; ++again) {
    DecimalNumber base = testing::N("2");
    EXPECT_EQ(testing::ErrorOf([&] { Power(base, testing::N("-1000")); }), 5);
    EXPECT_EQ(base, testing::N("2"));
  }
}

TEST(ElementaryCrossCheck, ArgumentsThatAreNotPlainNumbersKeepTheStoredFormSteps) {
  // Bytes poked into a number's place: any nibbles, a first digit 0, other
  // sign bytes, digits behind a zero exponent.
  std::mt19937_64 rng(500);
  for (int i = 0; i < 50000; ++i) {
    DecimalNumber x;
    for (int k = 0; k < kMantissaBytes; ++k) x.bytes[k] = static_cast<std::uint8_t>(rng());
    switch (i % 4) {
      case 0:
        x.bytes[0] &= 0x0F;
        break;
      case 1:
        x.bytes[kSignOffset] = static_cast<std::uint8_t>(rng());
        break;
      case 2:
        x.bytes[kExponentOffset] = 0;
        break;
      default:
        break;
    }
    if (i % 4 != 2) x.bytes[kExponentOffset] = static_cast<std::uint8_t>(110 + rng() % 40);
    for (const Function& f : kFunctions) {
      ASSERT_EQ(Delivered(f, x), Stored(f, x)) << f.name << '(' << Hex(x) << ')';
    }
    DecimalNumber y = x;
    y.bytes[kExponentOffset] = static_cast<std::uint8_t>(127 + rng() % 4);
    ASSERT_EQ(DeliveredPower(x, y), StoredPower(x, y)) << Hex(x) << "^ " << Hex(y);
    ASSERT_EQ(DeliveredPower(testing::N("2.5"), y), StoredPower(testing::N("2.5"), y)) << Hex(y);
  }
}

}  // namespace
}  // namespace tarn::number
