// The elementary functions: known values and errors in both widths, accuracy
// against the host's double functions, and the RND sequences.
#include "number/elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "machine/error_codes.h"
#include "number/bcd.h"
#include "number/elementary_constants.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
using machine::kMaxFieldWidth;
using machine::PrintFormat;
namespace {

using testing::ErrorOf;
using testing::Hex;
using testing::N;
using testing::Pick;
using testing::Text;

using Function = void (*)(DecimalNumber&);

// The value of x as a double, through its exponential text.
double ToDouble(const DecimalNumber& x) {
  char out[32];
  const int length = FormatNumber(x, PrintFormat{0, 'E', kMaxFieldWidth, kDigits + 2}, out);
  std::string s;
  for (int i = 0; i < length; ++i)
    if (out[i] != ' ') s += out[i];
  return std::stod(s);
}

DecimalNumber FromDouble(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", v);
  return N(text);
}

// ATN's method in double precision.  Its sectors begin at the angles pi/14,
// 3pi/14 and 5pi/14 rather than at their tangents, so the series meets |w| up
// to 0.55 and the result strays from the true arctangent by up to 5.8E-5 (at
// 1.122); this model strays the same way.
double SectorArctangent(double x) {
  static const double kThresholds[] = {0.224399475256, 0.673198425769, 1.12199737628};
  static const double kAngles[] = {0, 0.448798950513, 0.897597901026, 1.34639685154};
  static const double kTangents[] = {0, 0.481574618808, 1.25396033766, 4.38128626753};
  static const double kSeries[] = {0.0999233124800, -0.142351774630, 0.199990567920,
                                   -0.333333271420, 1};
  const double a = std::fabs(x);
  int k = 0;
  while (k < 3 && a >= kThresholds[k]) ++k;
  const double w = (a - kTangents[k]) / (1 + a * kTangents[k]);
  double p = 0;
  for (double c : kSeries) p = p * w * w + c;
  return std::copysign(p * w + kAngles[k], x);
}

struct Case {
  const char* name;
  Function f;
  const char* x;
  const char* result12;  // "E<code>" for an error; nullptr: no fixed value in this width
  const char* result8;
};

TEST(ElementaryFunctions, KnownValuesAndErrors) {
  const Case cases[] = {
      {"SQR", Sqr, "4", "2", "2"},
      {"SQR", Sqr, "2", "1.41421356238", nullptr},
      {"SQR", Sqr, "-1", "E5", "E5"},
      {"SQR", Sqr, "0", "0", "0"},
      {"SQR", Sqr, "1E-100", "1E-50", "1E-50"},
      {"LOG", Log, "1", "0", "0"},
      {"LOG", Log, "2", ".69314718055", nullptr},
      {"LOG", Log, "0", "E5", "E5"},
      {"LOG", Log, "-2", "E5", "E5"},
      {"LOG10", Log10, "1000", "3", "3"},
      {"LOG10", Log10, "0", "E5", "E5"},
      {"LOG10", Log10, "-1", "E5", "E5"},
      {"EXP", Exp, "0", "1", "1"},
      {"EXP", Exp, "1", "2.71828182845", nullptr},
      {"EXP", Exp, "-1", ".367879441173", nullptr},
      {"EXP", Exp, "230", "7.72201848810E99", nullptr},
      {"EXP", Exp, "231", "E5", "E5"},
      {"EXP", Exp, "-231", "E5", "E5"},
      {"ATN", Atn, "1", ".785398163394", nullptr},
      {"ATN", Atn, "-1", "-.785398163394", nullptr},
      {"ATN", Atn, "0", "0", "0"},
      {"SIN", Sin, "0", "6.28318530710E-12", "0"},
      {"COS", Cos, "0", ".99999999998", "1"},
  };
  for (const Case& c : cases) {
    const char* want = Pick(c.result12, c.result8);
    if (want == nullptr) continue;
    DecimalNumber x = N(c.x);
    const int error = ErrorOf([&] { c.f(x); });
    if (want[0] == 'E') {
      EXPECT_EQ(error, std::stoi(want + 1)) << c.name << '(' << c.x << ')';
      EXPECT_EQ(x, N(c.x)) << c.name << '(' << c.x << ") changed its argument";
    } else {
      EXPECT_EQ(error, 0) << c.name << '(' << c.x << ')';
      EXPECT_EQ(x, N(want)) << c.name << '(' << c.x << ") gave" << Text(x);
    }
  }
}

TEST(ElementaryFunctions, PowerOperator) {
  struct PowerCase {
    const char* x;
    const char* y;
    const char* result12;
    const char* result8;
  } const cases[] = {
      {"2", "0", "1", "1"},
      {"0", "2", "0", "0"},
      {"0", "0", "0", "0"},
      {"0", "-1", "E5", "E5"},
      {"-2", "2", "-3.9999999999", "-4"},
      {"10", "2", "100", "100"},
      // By the steps, y = 100 LOG(10) * log10(e) rounds to 99.9999999998 in
      // TARN12, below the limit of EXP; TARN8 reaches 100 and refuses.
      {"10", "100", "9.99999995858E99", "E5"},
      {"2", "-1000", "E5", "E5"},
      {"-8", ".333333333333", "-1.9999999999", "-2.0000001"},
  };
  for (const PowerCase& c : cases) {
    const char* want = Pick(c.result12, c.result8);
    DecimalNumber x = N(c.x);
    const int error = ErrorOf([&] { Power(x, N(c.y)); });
    if (want[0] == 'E') {
      EXPECT_EQ(error, std::stoi(want + 1)) << c.x << '^' << c.y;
      EXPECT_EQ(x, N(c.x)) << c.x << '^' << c.y << " changed its base";
    } else {
      EXPECT_EQ(error, 0) << c.x << '^' << c.y;
      EXPECT_EQ(x, N(want)) << c.x << '^' << c.y << " gave" << Text(x);
    }
  }
  // The exponent may be the base itself.
  DecimalNumber x = N("2");
  Power(x, x);
  EXPECT_NEAR(ToDouble(x), 4.0, 1e-6);
}

TEST(ElementaryFunctions, TangentWhereTheCosineIsExactlyZero) {
  // The cosine of the stored pi/2 is 0 in TARN8 only.
  DecimalNumber x = constants::kHalfPi;
  const int error = ErrorOf([&] { Tan(x); });
  EXPECT_EQ(error, kDigits == 8 ? machine::err::kDivisionByZero : 0);
  if (error == 0) {
    EXPECT_GT(ToDouble(x), 1e10);
  }
}

TEST(ElementaryFunctions, HugeArgumentsOfSinAndCosRaiseNoError) {
  for (const char* s : {"9.9999999E126", "-9.9999999E126", "1E100", "1E20", "-123456789"}) {
    DecimalNumber x = N(s), y = N(s);
    EXPECT_EQ(ErrorOf([&] { Sin(x); }), 0) << s;
    EXPECT_EQ(ErrorOf([&] { Cos(y); }), 0) << s;
    EXPECT_LE(std::fabs(ToDouble(x)), 1.0) << s;
    EXPECT_LE(std::fabs(ToDouble(y)), 1.0) << s;
  }
}

// Each function against the host's, on seeded random arguments.
TEST(ElementaryFunctions, CloseToTheHostFunctions) {
  // Bounds on the error (relative or absolute) in TARN12 and TARN8.  EXP is
  // the loosest: its series gives 10^z only to 3.7E-9, and the rounding of
  // y = x log10(e) is magnified by ln 10 times the size of y.  TARN8's SQR
  // takes only two Newton steps.  ATN is held to its own sector method in
  // double precision (see SectorArctangent).
  struct Check {
    const char* name;
    Function f;
    double (*host)(double);
    double low, high;
    double floor;  // the error is divided by max(floor, |result|)
    double tolerance12, tolerance8;
  } const checks[] = {
      {"SQR", Sqr, [](double v) { return std::sqrt(v); }, 1e-30, 1e30, 0, 1e-11, 2e-7},
      {"LOG", Log, [](double v) { return std::log(v); }, 1e-30, 1e30, 1, 1e-10, 1e-6},
      {"LOG10", Log10, [](double v) { return std::log10(v); }, 1e-30, 1e30, 1, 1e-10, 1e-6},
      {"EXP", Exp, [](double v) { return std::exp(v); }, -200, 200, 0, 5e-9, 4e-6},
      {"SIN", Sin, [](double v) { return std::sin(v); }, -20, 20, 1, 1e-10, 1e-6},
      {"COS", Cos, [](double v) { return std::cos(v); }, -20, 20, 1, 1e-10, 1e-6},
      {"ATN", Atn, SectorArctangent, -50, 50, 1, 1e-10, 1e-6},
      {"TAN", Tan, [](double v) { return std::tan(v); }, -1.4, 1.4, 1, 1e-9, 1e-6},
  };
  std::mt19937_64 rng(31337);
  for (const Check& c : checks) {
    const bool logarithmic = c.low > 0;
    std::uniform_real_distribution<double> pick(logarithmic ? std::log(c.low) : c.low,
                                                logarithmic ? std::log(c.high) : c.high);
    const double tol = kDigits == 12 ? c.tolerance12 : c.tolerance8;
    double worst = 0;
    for (int i = 0; i < 3000; ++i) {
      const double drawn = pick(rng);
      DecimalNumber x = FromDouble(logarithmic ? std::exp(drawn) : drawn);
      const double argument = ToDouble(x);
      c.f(x);
      const double want = c.host(argument);
      const double error = std::fabs(ToDouble(x) - want) / std::max(c.floor, std::fabs(want));
      worst = std::max(worst, error);
      ASSERT_LE(error, tol) << c.name << '(' << argument << ") gave " << Text(x);
    }
    std::printf("%-6s worst error %.3g (bound %.3g)\n", c.name, worst, tol);
  }
}

TEST(RandomNumbers, SequencesFromStartAndReset) {
  DecimalNumber seed = InitialRandomSeed();
  EXPECT_EQ(seed, N(Pick(".314159265358", ".31415926")));
  auto draw = [&](const char* argument) {
    DecimalNumber x = N(argument);
    Rnd(x, seed);
    EXPECT_EQ(seed, x);
    return x;
  };
  EXPECT_EQ(draw("0"), N(Pick(".506249436321", ".95068533")));
  EXPECT_EQ(draw("0"), N(Pick(".493844228944", ".51984480")));
  if (kDigits == 12) {
    EXPECT_EQ(draw("0"), N(".136415644427"));
  }
  // A negative argument restarts from the reset seed.
  EXPECT_EQ(draw("-1"), N(Pick(".506249436321", ".72284743")));
  EXPECT_EQ(draw("0"), N(Pick(".493844228944", ".60660890")));
  EXPECT_EQ(draw("-5"), N(Pick(".506249436321", ".72284743")));
}

TEST(RandomNumbers, PositiveArgumentsUseTheirDigits) {
  DecimalNumber seed = InitialRandomSeed();
  for (const char* s : {".5", "5", "500"}) {
    DecimalNumber x = N(s);
    Rnd(x, seed);
    EXPECT_EQ(x, N(Pick(".711324865403", ".71132487"))) << s;
  }
  DecimalNumber x = N(".05");
  Rnd(x, seed);
  EXPECT_EQ(x, N(Pick(".261324865403", ".26132487")));
  EXPECT_EQ(seed, x);
  // Digits shifted out entirely: S = 0 gives the increment.
  x = N("1E-20");
  Rnd(x, seed);
  EXPECT_EQ(x, N(Pick(".211324865403", ".21132487")));
}

TEST(RandomNumbers, ValuesStayInTheUnitInterval) {
  DecimalNumber seed = InitialRandomSeed();
  for (int i = 0; i < 10000; ++i) {
    DecimalNumber x;
    Rnd(x, seed);
    const double v = ToDouble(x);
    ASSERT_TRUE(x.IsZero() || (v > 0 && v < 1)) << Hex(x);
  }
}

TEST(RandomNumbers, NextValueIsTheExactRemainderForAnyMantissaBytes) {
  // Any mantissa bytes, BCD or not, as S: the drawn value is the remainder of
  // the full-width product, worked out here in 128 bits.
  std::mt19937_64 rng(10);
  DecimalNumber seed = InitialRandomSeed();
  for (int i = 0; i < 200000; ++i) {
    DecimalNumber x;
    for (int k = 0; k < kMantissaBytes; ++k) {
      const int shape = i % 4;
      x.bytes[k] = static_cast<std::uint8_t>(shape == 0 ? 0xFF : shape == 1 ? 0x99 : rng());
    }
    x.bytes[kExponentOffset] = static_cast<std::uint8_t>(128 + rng() % 8);
    const std::uint64_t s = bcd::ToBinary(bcd::LoadMantissa(x));
    const auto want = static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(constants::kRandomMultiplier) * s +
         constants::kRandomIncrement) %
        bcd::kTenPowDigits);
    Rnd(x, seed);
    const std::uint64_t got =
        x.IsZero() ? 0 : bcd::ToBinary(bcd::LoadMantissa(x)) / bcd::Pow10(128 - x.Exponent());
    ASSERT_EQ(got, want) << i;
  }
}

TEST(ElementaryConstants, RoundLikeTheNumberReader) {
  const char* texts[] = {"0.209693804557", "1.57079632679",   "6.28318530718",   "0.434294481903",
                         "-14.3941353650", "0.0999233124800", "0.0654700000081", "0.314159265358",
                         "7.94328234724",  "-0.105360515658"};
  for (const char* t : texts) EXPECT_EQ(constants::Constant(t), N(t)) << t;
  EXPECT_EQ(constants::kPowerOfTenSeries[0], N(Pick("0.209693804557", "0.20969381")));
  EXPECT_EQ(constants::kRandomResetSeed, N(Pick("0.314159265358", "0.31415936")));
}

}  // namespace
}  // namespace tarn::number
