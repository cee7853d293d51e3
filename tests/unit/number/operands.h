// Seeded random operands for the cross-checks of the number tests: mantissas
// in shapes that reach the carries and roundings (all nines, 0.1000..., many
// fives, ...), exponents often at the limits or close to each other.
#pragma once

#include <cstdint>
#include <random>

#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number::testing {

using machine::DecimalNumber;
using machine::kDigits;

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

  // A mantissa word with a nonzero first digit, in one of several shapes.
  std::uint64_t Mantissa() {
    std::uint64_t m = 0;
    const int shape = Below(8);
    for (int i = 0; i < kDigits; ++i) {
      int d;
      switch (shape) {
        case 0:
          d = 9;
          break;  // all nines
        case 1:
          d = i == 0 ? 1 : 0;
          break;  // 0.1000...
        case 2:
          d = Below(4) == 0 ? Below(10) : 9;
          break;  // mostly nines
        case 3:
          d = Below(4) == 0 ? Below(10) : 0;
          break;  // mostly zeros
        case 4:
          d = Below(2) == 0 ? 5 : Below(10);
          break;  // many fives
        case 5:
          d = i == kDigits - 1 ? Below(10) : (i == 0 ? 1 : 0);
          break;
        default:
          d = Below(10);
          break;
      }
      if (i == 0 && d == 0) d = 1 + Below(9);
      m = (m << 4) | static_cast<std::uint64_t>(d);
    }
    return m;
  }

  int Exponent() {
    switch (Below(4)) {
      case 0:
        return 1 + Below(255);
      case 1:
        return Below(2) == 0 ? 1 + Below(8) : 248 + Below(8);
      default:
        return 118 + Below(22);
    }
  }

  DecimalNumber Number(int exponent) {
    if (Below(20) == 0) return DecimalNumber{};
    exponent = exponent < 1 ? 1 : (exponent > 255 ? 255 : exponent);
    return bcd::Make(Mantissa(), static_cast<std::uint8_t>(Below(2)),
                     static_cast<std::uint8_t>(exponent));
  }
  DecimalNumber Number() { return Number(Exponent()); }
  // A second operand whose exponent is often close to the first one's.
  DecimalNumber Near(const DecimalNumber& a) {
    if (Below(3) == 0 || a.IsZero()) return Number();
    return Number(a.Exponent() + Below(31) - 15);
  }
  // A second operand for multiplication and division, often near the limits.
  DecimalNumber Partner(const DecimalNumber& a) {
    if (Below(3) == 0 || a.IsZero()) return Number();
    const int target = Below(2) == 0 ? 256 - a.Exponent() : 128 - a.Exponent();
    return Number(target + Below(7) - 3 + 128);
  }

 private:
  std::mt19937_64 rng_;
};

}  // namespace tarn::number::testing
