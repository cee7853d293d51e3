// FormatNumber against a literal model of the work area: characters are put
// right to left next to an overflow marker, and the rounding carry runs over
// the written characters themselves (past the point and the commas).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "number/bcd.h"
#include "number/convert.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kCommas;
using machine::kDigits;
using machine::kDollar;
using machine::kMaxFieldWidth;
using machine::kPlus;
using machine::kStripZeros;
using machine::PrintFormat;
namespace {

using testing::Hex;

// Carries an error code out of the layout steps to the catch at the end of ModelFormat, which
// turns it into text such as E37.
struct ModelError {
  int code;
};

// The field lies at indexes 1 to positions, and integer digits, commas, sign and dollar grow
// leftward from the point. For width 10 with 2 decimals the point sits at 8, which leaves 7 places
// before it.
class Area {
 public:
  Area(int positions, int decimals) : point(positions - decimals), left(point) {
    chars.assign(64, ' ');
    for (int i = 1; i <= decimals; ++i) chars[point + i] = '0';
    chars[point] = '.';
  }
  void PutLeft(char c) {
    if (--left <= 0) throw ModelError{37};  // position 0 is the marker
    chars[left] = c;
  }
  std::string chars;
  int point;
  int left;
};

// The model; returns the text or "E<code>".
std::string ModelFormat(const DecimalNumber& x, const PrintFormat& f) {
  const int n = kDigits;
  std::string digits;  // the mantissa digits
  for (int i = 0; i < n; ++i)
    digits += static_cast<char>('0' + ((x.bytes[i / 2] >> (i % 2 ? 0 : 4)) & 15));
  const bool zero = x.IsZero();
  // The sign comes from the stored value, not from the rounded digits, so -.001 with two decimals
  // still prints as -.00.
  const bool negative = !zero && x.Sign() != 0;
  const bool free_format = f.kind == '#';
  int w = f.width, d = f.decimals;
  char kind = static_cast<char>(f.kind);
  if (free_format) {
    // The mantissa reads as 0.ddd, so e counts the digits before the point, and a whole number
    // needs n - e trailing zeros.
    const int e = x.Exponent() - 128;
    int trailing = 0;
    while (trailing < n && digits[n - 1 - trailing] == '0') ++trailing;
    bool integral = zero || (e >= n) || (e > 0 && trailing >= n - e);
    w = kMaxFieldWidth;
    // A value that needs more than n decimals has e + trailing below zero and goes to the
    // exponential layout. With n = 12, 1E-12 has e = -11 and 11 trailing zeros, sum 0, and stays
    // fixed.
    d = n;
    if (zero)
      kind = 'I';
    else if (e >= n + 1 || e + trailing < 0)
      kind = 'E';
    else
      kind = integral ? 'I' : 'F';
  }
  const bool strip = !free_format && (f.flags & kStripZeros);
  const bool commas = f.flags & kCommas;
  try {
    int positions = w;
    if (kind == 'I') {
      bool integral = zero || x.Exponent() - 128 >= n;
      if (!integral && x.Exponent() >= 129) {
        integral = true;
        for (int i = x.Exponent() - 128; i < n; ++i) integral = integral && digits[i] == '0';
      }
      if (!integral) return "E107";
      // One extra place holds the point, which is cut off again below, so all w places remain for
      // digits, commas and signs.
      positions = w + 1;
      d = 0;
    }
    if (kind == 'E') positions = w - 5;
    const int k = kind == 'E' ? 1 : (zero ? 0 : x.Exponent() - 128);
    // Place 0 is the units, 1 the tens, -1 the tenths. For 123.456 k is 3, so place 0 reads the
    // third mantissa digit and place -1 the fourth; places outside the mantissa read as 0.
    auto digit_at = [&](int place) {
      const int i = k - place;
      return (zero || i < 1 || i > n) ? '0' : digits[i - 1];
    };
    Area a(positions, d);
    int written = 0;  // integer digits written
    auto put_integer_digit = [&](char c) {
      if (commas && written > 0 && written % 3 == 0) a.PutLeft(',');
      a.PutLeft(c);
      ++written;
    };
    for (int p = 0; p < k; ++p) put_integer_digit(digit_at(p));
    for (int i = 1; i <= d; ++i) a.chars[a.point + i] = digit_at(-i);
    bool ten = false;
    // Only the first dropped digit decides, and the carry raises the magnitude whatever the sign,
    // so -.005 becomes -.01.
    if (digit_at(-d - 1) >= '5') {
      int pos = d > 0 ? a.point + d : a.point - 1;
      for (;;) {
        if (pos < a.left || (pos < a.point && written == 0)) {  // past the leftmost digit
          // The new 1 passes the same comma count and overflow test as other digits. In the
          // exponential layout it takes a second place for a moment, so 9.99995 in width 11 with 4
          // decimals fails with 37.
          put_integer_digit('1');
          ten = kind == 'E';
          break;
        }
        char& c = a.chars[pos];
        if (c == '.' || c == ',') {
          --pos;
        } else if (c == '9') {
          c = '0';
          --pos;
        } else {
          ++c;
          break;
        }
      }
    }
    if (ten) {  // "10" before the point: the 1 moves into the units place
      a.chars[a.point - 1] = '1';
      a.chars[a.point - 2] = ' ';
      a.left = a.point - 1;
      written = 1;
    }
    int last = a.point;
    for (int i = 1; i <= d; ++i)
      if (a.chars[a.point + i] != '0') last = a.point + i;
    if (strip)
      for (int i = last + 1; i <= a.point + d; ++i) a.chars[i] = ' ';
    int end = free_format ? last : a.point + d;
    // With no integer digit and no decimals to show, a 0 must appear: before the point if a place
    // is left there, else as the first decimal. In width 3 with 2 decimals a stripped zero prints
    // as .0 and a blank.
    if (written == 0 && (d == 0 || ((strip || free_format) && last == a.point))) {
      if (a.point > 1) {
        a.PutLeft('0');
      } else if (d > 0) {
        a.chars[a.point + 1] = '0';
        end = std::max(end, a.point + 1);
      } else {
        throw ModelError{37};
      }
    }
    if (negative) a.PutLeft('-');
    if ((f.flags & kPlus) && !negative) a.PutLeft('+');
    if (f.flags & kDollar) a.PutLeft('$');
    std::string text = a.chars.substr(1, static_cast<std::size_t>(end));
    // An integer loses its point, and so does an exponential number when end stops at the point.
    // Zeros stripped in a set width are blanks that still count in end, so there the point stays.
    if (kind == 'I' || (kind == 'E' && end == a.point))
      text.resize(static_cast<std::size_t>(a.point - 1));
    if (kind == 'E') {
      // The offset is 129, not 128, because one digit stands before the point here.
      int e = zero ? 0 : x.Exponent() - 129 + (ten ? 1 : 0);
      std::string magnitude = std::to_string(e < 0 ? -e : e);
      text += std::string("E") + (e < 0 ? '-' : '+') + std::string(3 - magnitude.size(), ' ') +
              magnitude;
    }
    if (free_format) {
      std::size_t start = text.find_first_not_of(' ');
      const char c = text[start];
      // A number that starts with a digit or the point keeps one blank in front, where a sign
      // would stand.
      if ((c == '.' || (c >= '0' && c <= '9')) && start > 0) --start;
      text = text.substr(start);
    }
    return text;
  } catch (const ModelError& e) {
    return "E" + std::to_string(e.code);
  }
}

std::string Format(const DecimalNumber& x, const PrintFormat& f) {
  try {
    char out[32];
    const int length = FormatNumber(x, f, out);
    return std::string(out, static_cast<std::size_t>(length));
  } catch (const machine::BasicError& e) {
    return "E" + std::to_string(e.code);
  }
}

TEST(FormatNumberCrossCheck, EveryLayoutMatchesTheWorkAreaModel) {
  std::mt19937_64 rng(8086);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  const std::uint8_t flag_bits[] = {kStripZeros, kCommas, kPlus, kDollar};
  for (int i = 0; i < 200000; ++i) {
    // Values of few or many digits, often all nines (carries) or with a 5 to round on.
    std::uint64_t m = 0;
    const int shape = below(4);
    for (int k = 0; k < kDigits; ++k) {
      int digit = shape == 0 ? 9 : (shape == 1 && k > 2 ? 0 : below(10));
      if (shape == 3 && below(3) == 0) digit = 5;
      if (k == 0 && digit == 0) digit = 1 + below(9);
      m = (m << 4) | static_cast<std::uint64_t>(digit);
    }
    // One exponent in eight is drawn from 1 to 255; the others lie from 113 to 142, around the
    // values where the free format changes its layout.
    const int exponent = below(8) == 0 ? 1 + below(255) : 128 + below(30) - 15;
    DecimalNumber x =
        bcd::Make(m, static_cast<std::uint8_t>(below(2)), static_cast<std::uint8_t>(exponent));
    if (below(25) == 0) x = DecimalNumber{};

    PrintFormat f;
    for (std::uint8_t bit : flag_bits)
      if (below(4) == 0) f.flags |= bit;
    switch (below(4)) {
      case 0:
        f.kind = '#';
        break;
      case 1:
        f.kind = 'I';
        f.width = static_cast<std::uint8_t>(1 + below(kMaxFieldWidth));
        // Integral values more often.
        if (below(2) == 0 && x.Exponent() >= 129) {
          const int k = x.Exponent() - 128;
          if (k < kDigits) {
            // Clears the kDigits - k fraction digits, four bits each: with 12 digits and k = 3 the
            // low 36 bits go.
            x = bcd::Make(bcd::LoadMantissa(x) & ~((std::uint64_t{1} << (4 * (kDigits - k))) - 1),
                          x.Sign(), x.Exponent());
          }
        }
        break;
      case 2:
        f.kind = 'F';
        f.width = static_cast<std::uint8_t>(1 + below(kMaxFieldWidth));
        f.decimals = static_cast<std::uint8_t>(below(f.width));
        break;
      default:
        f.kind = 'E';
        f.width = static_cast<std::uint8_t>(6 + below(kMaxFieldWidth - 5));
        // Five places go to the exponent and one to the point, so the decimals stay at or below
        // width - 6.
        f.decimals = static_cast<std::uint8_t>(below(f.width - 5));
        break;
    }
    ASSERT_EQ(Format(x, f), ModelFormat(x, f))
        << Hex(x) << "kind " << f.kind << " width " << int{f.width} << " decimals "
        << int{f.decimals} << " flags " << int{f.flags};
  }
}

}  // namespace
}  // namespace tarn::number
