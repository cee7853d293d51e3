// Constants and tables of the elementary functions (internal to number/).
//
// Each constant is written once with its 12-digit value and, where TARN8 keeps
// a value of its own, with that one too; otherwise TARN8 holds the 12-digit
// value rounded half up to 8 digits, as the number reader would round it.
#pragma once

#include <array>
#include <string_view>

#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number::constants {

using machine::DecimalNumber;
using machine::kDigits;

// The number written in text ("-", digits, "."), rounded to this width.
constexpr DecimalNumber Constant(std::string_view text) {
  std::uint8_t sign = 0;
  std::size_t i = 0;
  if (text[0] == '-') {
    sign = 1;
    i = 1;
  }
  std::uint64_t m = 0;
  int stored = 0, round = 0, exponent = 128;
  bool seen = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    const int d = text[i] - '0';
    if (!seen && d == 0) {
      if (point) --exponent;
      continue;
    }
    seen = true;
    if (!point) ++exponent;
    if (stored < kDigits) m = (m << 4) | static_cast<std::uint64_t>(d);
    if (stored == kDigits) round = d;
    ++stored;
  }
  if (!seen) return DecimalNumber{};
  if (stored < kDigits) m <<= 4 * (kDigits - stored);
  if (round >= 5) {
    m = bcd::Add(m, 1);
    if (m & bcd::kCarryBit) {
      m = bcd::kTopDigitOne;
      ++exponent;
    }
  }
  return bcd::Make(m, sign, static_cast<std::uint8_t>(exponent));
}

// A constant whose TARN8 value is not the rounded TARN12 one.
constexpr DecimalNumber Constant(std::string_view text12, std::string_view text8) {
  return Constant(kDigits == 12 ? text12 : text8);
}

inline constexpr DecimalNumber kQuarter = Constant("0.25");
inline constexpr DecimalNumber kThreeQuarters = Constant("0.75");
inline constexpr DecimalNumber kHalf = Constant("0.5");
inline constexpr DecimalNumber kOne = Constant("1");
inline constexpr DecimalNumber kHalfPi = Constant("1.57079632679");
inline constexpr DecimalNumber kTwoPi = Constant("6.28318530718");
inline constexpr DecimalNumber kLn10 = Constant("2.30258509299");
inline constexpr DecimalNumber kLog10E = Constant("0.434294481903");

// Polynomial coefficients, highest power first.
inline constexpr std::array kSineSeries = {
    Constant("-14.3941353650"), Constant("42.0098057260"),  Constant("-76.7042813210"),
    Constant("81.6052262060"),  Constant("-41.3417021170"), Constant("6.28318530710"),
};
inline constexpr std::array kArctangentSeries = {
    Constant("0.0999233124800"),
    Constant("-0.142351774630"),
    Constant("0.199990567920"),
    Constant("-0.333333271420"),
    Constant("1"),
};
inline constexpr std::array kPowerOfTenSeries = {
    Constant("0.209693804557", "0.20969381"),
    Constant("0.539349108536"),
    Constant("1.17125529456"),
    Constant("2.03467859214"),
    Constant("2.65094905524"),
    Constant("2.30258509299"),
    Constant("1"),
};
inline constexpr std::array kLogarithmSeries = {
    Constant("0.222222222222"),
    Constant("0.285714285714"),
    Constant("0.4"),
    Constant("0.666666666667"),
    Constant("2"),
};

// ATN: the sector thresholds are the angles pi/14, 3pi/14, 5pi/14 themselves.
inline constexpr std::array kAtnThresholds = {
    Constant("0.224399475256"), Constant("0.673198425769"), Constant("1.12199737628")};
inline constexpr std::array kAtnAngles = {Constant("0"), Constant("0.448798950513"),
                                          Constant("0.897597901026"), Constant("1.34639685154")};
inline constexpr std::array kAtnTangents = {Constant("0"), Constant("0.481574618808"),
                                            Constant("1.25396033766"), Constant("4.38128626753")};

// EXP: 10^(d/10), d = 0..9.
inline constexpr std::array kTenthPowersOfTen = {
    Constant("1"),
    Constant("1.25892541179"),
    Constant("1.58489319246"),
    Constant("1.99526231497"),
    Constant("2.51188643151"),
    Constant("3.16227766017"),
    Constant("3.98107170553"),
    Constant("5.01187233627"),
    Constant("6.30957344480"),
    Constant("7.94328234724"),
};

// LOG: scale factor k and ln k by the first digit 1, 2, 3, 4, 5 or more; ln(d/10), d = 5..9.
inline constexpr std::array kLogScale = {Constant("5"), Constant("3"), Constant("2"), Constant("2"),
                                         Constant("1")};
inline constexpr std::array kLogOfScale = {Constant("1.60943791243"), Constant("1.09861228867"),
                                           Constant("0.693147180560"), Constant("0.693147180560"),
                                           Constant("0")};
inline constexpr std::array kLogOfTenths = {
    Constant("-0.693147180560"), Constant("-0.510825623766"), Constant("-0.356674943939"),
    Constant("-0.223143551314"), Constant("-0.105360515658"),
};

// SQR first guess y = a x' + b, by the parity of the exponent and whether the
// first mantissa byte is 32 or more: odd/below, odd/above, even/below, even/above.
struct SqrGuess {
  DecimalNumber a;
  DecimalNumber b;
};
inline constexpr std::array kSqrGuesses = {
    SqrGuess{Constant("3.6576547"), Constant("0.0654700000081", "0.065470081")},
    SqrGuess{Constant("2.0601166"), Constant("0.116600000081", "0.11660081")},
    SqrGuess{Constant("1.1802045"), Constant("0.204500000081", "0.20450081")},
    SqrGuess{Constant("0.65153688"), Constant("0.368800000080", "0.36880080")},
};
inline constexpr int kSqrNewtonSteps = kDigits == 12 ? 3 : 2;

// RND: the seeds and the generator over n-digit integers.
inline constexpr DecimalNumber kRandomSeed = Constant("0.314159265358", "0.31415926");
inline constexpr DecimalNumber kRandomResetSeed = Constant("0.314159265358", "0.31415936");
inline constexpr std::uint64_t kRandomMultiplier = kDigits == 12 ? 577215664821 : 57721621;
inline constexpr std::uint64_t kRandomIncrement = kDigits == 12 ? 211324865403 : 21132487;

}  // namespace tarn::number::constants
