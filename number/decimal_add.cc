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
//
// Each operand is taken as one value word (bcd::LoadValue): mantissa, sign and
// exponent in one register, so that choosing the big operand is a pair of
// conditional moves and the sign and exponent of the result come along with
// the big one's word.  The alignment shifts the small operand's whole
// mantissa, with 16 bits of room below it, so that the shifted mantissa and
// the guard digit come out of one shift whatever d is.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;
namespace {

constexpr std::uint64_t kLowBits = 0xFFFF;  // sign and exponent of a value word
constexpr std::uint64_t kSignBits = 0xFF00;

// a + b, or a - b when kSubtract (b's sign byte reversed).
template <bool kSubtract>
[[gnu::always_inline]] inline void AddValues(const DecimalNumber& a, const DecimalNumber& b,
                                             DecimalNumber& dest) {
  // The exponents read on their own, so that the tests on them need not wait
  // for the words to be put together.
  const std::uint64_t ea = a.Exponent();
  const std::uint64_t eb = b.Exponent();
  const std::uint64_t va = bcd::LoadValue(a);
  const std::uint64_t vb = bcd::LoadValue(b) ^ (kSubtract ? 0x100 : 0);
  // A zero operand aligns to nothing: the result is the other operand.
  if (eb == 0) [[unlikely]] {
    bcd::StoreValue(ea == 0 ? 0 : va, dest);
    return;
  }
  if (ea == 0) [[unlikely]] {
    bcd::StoreValue(vb, dest);
    return;
  }
  const bool a_big = ea >= eb;
  const std::uint64_t big = a_big ? va : vb;
  const std::uint64_t small = a_big ? vb : va;
  const std::uint64_t d = a_big ? ea - eb : eb - ea;
  // The small mantissa moved right by d digits: its kept digits stand above
  // bit 16, the first digit shifted out in bits 12-15.  Past 15 digits nothing
  // is left of it.
  const std::uint64_t aligned = d < 16 ? (small & ~kLowBits) >> (4 * d) : 0;
  const std::uint64_t shifted = aligned >> 16;
  std::uint64_t guard = (aligned >> 12) & 0xF;
  const std::uint64_t big_mantissa = big >> 16;
  std::uint64_t exponent = big & 0xFF;

  std::uint64_t m;
  std::uint64_t sign = big & kSignBits;
  if (((va ^ vb) & kSignBits) == 0) {
    m = bcd::Add(big_mantissa, shifted);
    if (m & bcd::kCarryBit) [[unlikely]] {
      guard = m & 0xF;
      m >>= 4;
      ++exponent;
    }
    if (guard >= 5) {
      m = bcd::Add(m, 1);
      if (m & bcd::kCarryBit) [[unlikely]] {
        m = bcd::kTopDigitOne;
        ++exponent;
      }
    }
    if (exponent > 255) [[unlikely]] {
      machine::RaiseError(machine::err::kOverflow);
    }
  } else {
    if (big_mantissa < shifted) [[unlikely]] {  // only when d = 0 (no guard then)
      m = bcd::Sub(shifted, big_mantissa);
      sign = small & kSignBits;
    } else {
      m = bcd::Sub(big_mantissa, shifted, guard >= 5 ? 1 : 0);
    }
    if (m == 0) [[unlikely]] {
      bcd::StoreValue(0, dest);
      return;
    }
    const int z = bcd::LeadingZeroDigits(m);
    if (static_cast<int>(exponent) <= z) [[unlikely]] {
      bcd::StoreValue(0, dest);
      return;
    }
    // (z < 0 can carry the exponent past 255; it keeps its low byte.)
    exponent = (exponent - static_cast<std::uint64_t>(z)) & 0xFF;
    // Mantissa bytes that are not BCD can leave digits above the top one
    // (z < 0); the shift count is then taken modulo 64, as the machine's
    // shift instruction takes it.
    m = (m << ((4 * z) & 63)) & bcd::kMantissaMask;
  }
  // Bits of m above the mantissa (only from bytes that are not BCD) fall
  // off the stored word.
  bcd::StoreValue((m << 16) | sign | exponent, dest);
}

}  // namespace

namespace add_detail {

void Add(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddValues<false>(a, b, dest);
}

void Subtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddValues<true>(a, b, dest);
}

}  // namespace add_detail

}  // namespace tarn::number
