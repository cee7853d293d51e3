// The number writer: DecimalNumber to text under a PrintFormat.
//
// A field of P positions is laid out in a work area with an overflow marker
// just before it:
//
//   [marker][ integer positions ... ][.][ decimals ... ]
//
// Fraction digits go right of the point; integer digits, commas, the sign and
// the "+" and "$" flags go leftward from the point, each into the next free
// position, and reaching the marker is error 37.  Digits are taken from the
// mantissa (zeros beyond the n stored ones) and rounded half up on the first
// digit that does not fit; the integer layout is the fixed one with P = width
// + 1, no decimals and the point not shown; the exponential layout is the
// fixed one with one integer digit in width - 5 positions, then "E", the
// exponent sign and three positions of exponent.
#include <algorithm>

#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/bcd.h"
#include "number/convert.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kCommas;
using machine::kDigits;
using machine::kDollar;
using machine::kFreeFormat;
using machine::kMaxFieldWidth;
using machine::kPlus;
using machine::kStripZeros;
using machine::PrintFormat;
namespace {

// Free format: the widest field with n decimals.
constexpr int kFreeWidth = kMaxFieldWidth;
constexpr int kFreeDecimals = kDigits;
constexpr int kExponentChars = 5;  // "E+123"

enum class Layout { kInteger, kFixed, kExponential };

struct Options {
  Layout layout;
  int positions;  // P
  int decimals;
  bool strip;  // Z: trailing fraction zeros become blanks
  bool drop;   // free format: trailing fraction zeros are left out
  std::uint8_t flags;
};

class WorkArea {
 public:
  WorkArea(int positions, int decimals) : point_(positions - decimals), left_(point_) {
    std::fill(chars_, chars_ + sizeof chars_, ' ');
    for (int i = point_ + 1; i <= positions; ++i) chars_[i] = '0';
    chars_[point_] = '.';
  }
  // Places c in the next position left of what is there.
  void PutLeft(char c) {
    if (--left_ <= kMarker) machine::RaiseError(machine::err::kFieldOverflow);
    chars_[left_] = c;
  }
  char& At(int i) { return chars_[i]; }
  int Point() const { return point_; }
  // Makes position i the leftmost one written.
  void SetLeft(int i) { left_ = i; }

 private:
  static constexpr int kMarker = 0;
  // The marker, 32 positions and the exponent text of the widest E layout.
  char chars_[1 + 32 + kExponentChars];
  int point_;
  int left_;
};

int LayOut(const DecimalNumber& x, const Options& o, char (&out)[32]) {
  const std::uint64_t mantissa = bcd::LoadMantissa(x);
  const bool zero = x.IsZero();
  const bool negative = !zero && x.Sign() != 0;
  const bool exponential = o.layout == Layout::kExponential;
  // k: the exponent of the digit string 0.d1 d2 ... as laid out.
  const int k = exponential ? 1 : (zero ? 0 : x.Exponent() - 128);
  auto digit_at = [&](int place) -> int {  // place 0 = units, -1 = first decimal
    const int i = k - place;
    if (zero || i < 1 || i > kDigits) return 0;
    return static_cast<int>((mantissa >> (4 * (kDigits - i))) & 0xF);
  };

  // The digits to write, most significant first, rounded on the next place.
  int digits[1 + 2 * 32];
  int integer_digits = std::max(k, 0);
  if (integer_digits > 32) machine::RaiseError(machine::err::kFieldOverflow);
  const int count = integer_digits + o.decimals;
  for (int i = 0; i < count; ++i) digits[1 + i] = digit_at(integer_digits - 1 - i);
  int* first = digits + 1;
  bool ten = false;
  if (digit_at(-o.decimals - 1) >= 5) {
    int i = count;
    while (i > 0 && first[i - 1] == 9) first[--i] = 0;
    if (i > 0) {
      ++first[i - 1];
    } else {  // a carry out of the leftmost digit: a new "1" in front
      *--first = 1;
      ++integer_digits;
      if (exponential) ten = true;
    }
  }

  WorkArea area(o.positions, o.decimals);
  const int point = area.Point();
  // Fraction digits, then the end of the text.
  int last = point;  // last position that is not a stripped or dropped zero
  for (int i = 0; i < o.decimals; ++i) {
    const int d = first[integer_digits + i];
    area.At(point + 1 + i) = static_cast<char>('0' + d);
    if (d != 0) last = point + 1 + i;
  }
  if (o.strip) {
    for (int p = last + 1; p <= point + o.decimals; ++p) area.At(p) = ' ';
  }
  int end = o.drop ? last : point + o.decimals;  // the text's last position

  // Integer digits, from the units leftward, with commas between groups.
  for (int i = 0; i < integer_digits; ++i) {
    if (i > 0 && i % 3 == 0 && (o.flags & kCommas)) area.PutLeft(',');
    area.PutLeft(static_cast<char>('0' + first[integer_digits - 1 - i]));
  }
  if (ten) {
    // "10" in front of the point: the 1 moves into the units position.
    area.At(point - 1) = '1';
    area.At(point - 2) = ' ';
    area.SetLeft(point - 1);
  }
  // A point with nothing after it and no digit before it gets a "0".
  const bool all_stripped = (o.strip || o.drop) && last == point;
  if (integer_digits == 0 && (o.decimals == 0 || all_stripped)) {
    if (point > 1) {
      area.PutLeft('0');
    } else if (o.decimals > 0) {
      area.At(point + 1) = '0';
      end = std::max(end, point + 1);
    } else {
      machine::RaiseError(
          machine::err::kFieldOverflow);  // a field of one position: "0." cannot fit
    }
  }
  if (negative) area.PutLeft('-');
  if ((o.flags & kPlus) && !negative) area.PutLeft('+');
  if (o.flags & kDollar) area.PutLeft('$');

  // The text: the point is hidden in the integer layout and replaced by the
  // exponent when no fraction position is left.
  int stop = end;
  if (o.layout == Layout::kInteger || (exponential && end == point)) stop = point - 1;
  if (exponential) {
    int e = zero ? 0 : x.Exponent() - 129 + (ten ? 1 : 0);
    int p = stop + 1;
    area.At(p++) = 'E';
    area.At(p++) = e < 0 ? '-' : '+';
    WordToText3(static_cast<std::uint16_t>(e < 0 ? -e : e), &area.At(p));
    stop = p + 2;
  }
  int start = 1;
  if (o.drop) {
    // Free format: leading blanks go, but one stays in front of a digit or point.
    while (start < stop && area.At(start) == ' ') ++start;
    const char c = area.At(start);
    if ((c == '.' || (c >= '0' && c <= '9')) && start > 1) --start;
  }
  const int length = stop - start + 1;
  std::copy(&area.At(start), &area.At(start) + length, out);
  return length;
}

}  // namespace

int FormatNumber(const DecimalNumber& x, const PrintFormat& format, char (&out)[32]) {
  const int w = format.width;
  const int d = format.decimals;
  const bool strip = (format.flags & kStripZeros) != 0;
  switch (format.kind) {
    case kFreeFormat: {
      const int e = x.Exponent() - 128;
      bool exponential = false;
      if (!x.IsZero()) {
        const std::uint64_t m = bcd::LoadMantissa(x);
        const int trailing_zeros = m == 0 ? kDigits : std::countr_zero(m) / 4;
        exponential = e >= kDigits + 1 || e + trailing_zeros < 0;
      }
      if (exponential) {
        return LayOut(x,
                      {Layout::kExponential, kFreeWidth - kExponentChars, kFreeDecimals, false,
                       true, format.flags},
                      out);
      }
      if (DecimalIsInteger(x)) {
        return LayOut(x, {Layout::kInteger, kFreeWidth + 1, 0, false, true, format.flags}, out);
      }
      return LayOut(x, {Layout::kFixed, kFreeWidth, kFreeDecimals, false, true, format.flags}, out);
    }
    case 'I':
      if (w < 1 || w > kMaxFieldWidth) break;
      if (!DecimalIsInteger(x)) machine::RaiseError(machine::err::kNotInteger);
      return LayOut(x, {Layout::kInteger, w + 1, 0, false, false, format.flags}, out);
    case 'F':
      if (w < 1 || w > kMaxFieldWidth || d >= w) break;
      return LayOut(x, {Layout::kFixed, w, d, strip, false, format.flags}, out);
    case 'E':
      if (w > kMaxFieldWidth || w - d < 6) break;
      return LayOut(x, {Layout::kExponential, w - kExponentChars, d, strip, false, format.flags},
                    out);
    default:
      break;
  }
  machine::RaiseError(machine::err::kBadFormat);
}

}  // namespace tarn::number
