// Addition and subtraction of DecimalNumbers.
//
// The operand with the larger exponent (a on a tie) is the big one.  The small
// one is shifted right by the exponent difference d; the first digit shifted
// out is kept as the guard digit (none when d = 0 or d > n).  Then:
//
//   same signs       big + shifted; a carry out of the top shifts the sum right
//                    one digit and that digit becomes the guard; the sum is
//                    rounded up when the guard is 5 or more.
//   different signs  big - shifted - (guard >= 5): the shifted operand is
//                    rounded to the big one's last digit before it is taken
//                    away, so no digit below that place ever comes back when
//                    the difference is normalised.  A negative difference (only
//                    with d = 0) is complemented and takes the small sign.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;
namespace {

void AddSigned(const DecimalNumber& a, std::uint8_t sign_a, const DecimalNumber& b,
               std::uint8_t sign_b, DecimalNumber& dest) {
  const int ea = a.Exponent();
  const int eb = b.Exponent();
  // A zero operand aligns to nothing: the result is the other operand.
  if (eb == 0) {
    dest = ea == 0 ? DecimalNumber{} : bcd::Make(bcd::LoadMantissa(a), sign_a, a.Exponent());
    return;
  }
  if (ea == 0) {
    dest = bcd::Make(bcd::LoadMantissa(b), sign_b, b.Exponent());
    return;
  }

  const bool a_big = ea >= eb;
  const std::uint64_t big = bcd::LoadMantissa(a_big ? a : b);
  const std::uint64_t small = bcd::LoadMantissa(a_big ? b : a);
  const int d = a_big ? ea - eb : eb - ea;
  int exponent = a_big ? ea : eb;
  std::uint8_t sign = a_big ? sign_a : sign_b;

  std::uint64_t shifted = 0;
  std::uint64_t guard = 0;
  if (d == 0) {
    shifted = small;
  } else if (d < bcd::kAlignCutoff) {
    shifted = small >> (4 * d);
    guard = (small >> (4 * (d - 1))) & 0xF;
  }

  std::uint64_t m;
  if (sign_a == sign_b) {
    m = bcd::Add(big, shifted);
    if (m & bcd::kCarryBit) {
      guard = m & 0xF;
      m >>= 4;
      ++exponent;
    }
    if (guard >= 5) {
      m = bcd::Add(m, 1);
      if (m & bcd::kCarryBit) {
        m = bcd::kTopDigitOne;
        ++exponent;
      }
    }
    if (exponent > 255) machine::RaiseError(machine::err::kOverflow);
  } else {
    const std::uint64_t round = guard >= 5 ? 1 : 0;
    if (big < shifted) {  // only when d = 0 (round is then 0)
      m = bcd::Sub(shifted, big);
      sign = a_big ? sign_b : sign_a;
    } else {
      m = bcd::Sub(big, shifted, round);
    }
    if (m == 0) {
      dest = DecimalNumber{};
      return;
    }
    const int z = bcd::LeadingZeroDigits(m);
    exponent -= z;
    if (exponent <= 0) {
      dest = DecimalNumber{};
      return;
    }
    // Mantissa bytes that are not BCD can leave digits above the top one
    // (z < 0); the shift count is then taken modulo 64, as the machine's
    // shift instruction takes it.
    m = (m << ((4 * z) & 63)) & bcd::kMantissaMask;
  }
  dest = bcd::Make(m, sign, static_cast<std::uint8_t>(exponent));
}

}  // namespace

void DecimalAdd(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddSigned(a, a.Sign(), b, b.Sign(), dest);
}

void DecimalSubtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddSigned(a, a.Sign(), b, b.Sign() ^ 1, dest);
}

}  // namespace tarn::number
