// The number writer: each layout and flag on a table of {format, value,
// text in TARN12, text in TARN8}; "E<code>" stands for an error.
#include <gtest/gtest.h>

#include <string>

#include "machine/error_codes.h"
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
using testing::N;
using testing::Pick;

// Both outcomes become one string, the text or E with the error code, so a table row can expect
// either. The text is cut to the returned length, so trailing blanks count in the comparison and
// no terminator is needed.
std::string Format(const DecimalNumber& x, const PrintFormat& f) {
  try {
    char out[32];
    const int length = FormatNumber(x, f, out);
    return std::string(out, static_cast<std::size_t>(length));
  } catch (const machine::BasicError& e) {
    return "E" + std::to_string(e.code);
  }
}

// Short masks to be joined with | in the rows below.
constexpr std::uint8_t Z = kStripZeros, C = kCommas, P = kPlus, D = kDollar;

struct Case {
  PrintFormat format;
  // N turns this text into a number first, so digits beyond the mantissa are already rounded away
  // when FormatNumber sees it: 99999999.5 is 1E8 in TARN8 and prints as such.
  const char* value;
  const char* text12;
  const char* text8;
};

// Width and decimals stay zero because the free layout takes its size from the value.
PrintFormat Free(std::uint8_t flags = 0) {
  return {flags, '#', 0, 0};
}
// The width covers the whole field, with point, commas, sign and dollar, and the decimals must
// stay below it.
PrintFormat Fixed(int w, int d, std::uint8_t flags = 0) {
  return {flags, 'F', static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d)};
}
PrintFormat Integer(int w, std::uint8_t flags = 0) {
  return {flags, 'I', static_cast<std::uint8_t>(w), 0};
}
// The width includes five places for the exponent, so one digit, the point and d decimals need w
// to be at least d + 7 when d is above zero. A sign or a dollar takes one place more.
PrintFormat Exp(int w, int d, std::uint8_t flags = 0) {
  return {flags, 'E', static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(d)};
}

// The count comes separately because the parameter's type does not hold the array's bound. A
// mismatch does not end the loop, so the later rows are still tested.
void Check(const Case (&cases)[], std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    const char* want = Pick(c.text12, c.text8);
    EXPECT_EQ(Format(N(c.value), c.format), want)
        << c.value << " under kind " << c.format.kind << " width " << int{c.format.width}
        << " decimals " << int{c.format.decimals} << " flags " << int{c.format.flags};
  }
}

// A number without a sign starts with a blank. The plain layouts end where the mantissa's digits
// run out: 1E8 has nine digits, so TARN8 turns to the exponent while TARN12 writes it in full, and
// .000000012 needs nine decimals, one more than TARN8 gives. Trailing zeros are dropped even
// without the strip flag, and the dollar goes before the sign.
TEST(FormatNumber, FreeFormat) {
  const Case cases[] = {
      {Free(), "0", " 0", " 0"},
      {Free(), "123", " 123", " 123"},
      {Free(), ".001", " .001", " .001"},
      {Free(), "1E-11", " .00000000001", " 1E- 11"},
      {Free(), "1.5E-12", " 1.5E- 12", " 1.5E- 12"},
      {Free(), "123456789012", " 123456789012", " 1.2345679E+ 11"},
      {Free(), "1E12", " 1E+ 12", " 1E+ 12"},
      {Free(), "1E8", " 100000000", " 1E+  8"},
      {Free(), "99999999", " 99999999", " 99999999"},
      {Free(), "999999999999", " 999999999999", " 1E+ 12"},
      {Free(), "99999999999.5", " 99999999999.5", " 1E+ 11"},
      {Free(), "99999999.5", " 99999999.5", " 1E+  8"},
      {Free(), "-999999999999", "-999999999999", "-1E+ 12"},
      {Free(), "1E-100", " 1E-100", " 1E-100"},
      {Free(), "123456789", " 123456789", " 1.2345679E+  8"},
      {Free(), "1", " 1", " 1"},
      {Free(), "-1", "-1", "-1"},
      {Free(), ".5", " .5", " .5"},
      {Free(), "-.5", "-.5", "-.5"},
      {Free(), "1.5E12", " 1.5E+ 12", " 1.5E+ 12"},
      {Free(), "-1.5E12", "-1.5E+ 12", "-1.5E+ 12"},
      {Free(), "1E126", " 1E+126", " 1E+126"},
      {Free(), "123.456", " 123.456", " 123.456"},
      {Free(), "-123456.5", "-123456.5", "-123456.5"},
      {Free(), ".000000000001", " .000000000001", " 1E- 12"},
      {Free(), ".0000000000012", " 1.2E- 12", " 1.2E- 12"},
      {Free(), ".00000001", " .00000001", " .00000001"},
      {Free(), ".000000012", " .000000012", " 1.2E-  8"},
      {Free(C), "1234567", " 1,234,567", " 1,234,567"},
      {Free(C), "-1234.5", "-1,234.5", "-1,234.5"},
      {Free(P), "5", "+5", "+5"},
      {Free(P), "0", "+0", "+0"},
      {Free(P), "-5", "-5", "-5"},
      {Free(D), "-1.5", "$-1.5", "$-1.5"},
      {Free(P | D), ".25", "$+.25", "$+.25"},
      {Free(Z), "2.5", " 2.5", " 2.5"},
  };
  Check(cases, std::size(cases));
}

// Exponent 137 means nine digits before the point, one more than TARN8 holds. The shift puts the
// eight digits at the top of the mantissa in either build: 16 bits with 12 digits, none with 8.
TEST(FormatNumber, FreeFormatOfTheEightDigitMantissa) {
  // 0.12345678E9: eight digits that need the exponential layout in TARN8.
  const DecimalNumber x = bcd::Make(std::uint64_t{0x12345678} << (4 * (kDigits - 8)), 0, 137);
  char out[32];
  // A default PrintFormat stands for the free layout.
  const int length = FormatNumber(x, PrintFormat{}, out);
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)),
            Pick(" 123456780", " 1.2345678E+  8"));
}

// Rounding is half up on the magnitude, and its carry may cross the point: 999.995 gives 1000.00.
// Width 10 with 2 decimals leaves seven places before the point, so 1234567.5 just fits, while a
// minus, a comma or a carry into an eighth digit ends in error 37. Width 31 in the last row is
// over TARN8's limit, hence error 36 there.
TEST(FormatNumber, FixedLayout) {
  const Case cases[] = {
      {Fixed(10, 2), "123.456", "    123.46", "    123.46"},
      {Fixed(10, 2), ".125", "       .13", "       .13"},
      {Fixed(10, 2), "-.005", "      -.01", "      -.01"},
      {Fixed(10, 2), "-.001", "      -.00", "      -.00"},
      {Fixed(10, 2), "999.995", "   1000.00", "   1000.00"},
      {Fixed(10, 2), "1E12", "E37", "E37"},
      {Fixed(10, 2), "1234567.5", "1234567.50", "1234567.50"},
      {Fixed(10, 2), "-1234567.5", "E37", "E37"},
      {Fixed(10, 2), "9999999.995", "E37", "E37"},
      {Fixed(10, 2, C), "123456.789", "123,456.79", "123,456.79"},
      {Fixed(10, 2, C), "1234567", "E37", "E37"},
      {Fixed(12, 2, C), "999999.995", "1,000,000.00", "1,000,000.00"},
      {Fixed(10, 2, P), "0", "      +.00", "      +.00"},
      {Fixed(10, 2, D), "-1", "    $-1.00", "    $-1.00"},
      {Fixed(10, 2, P | D), "1", "    $+1.00", "    $+1.00"},
      {Fixed(10, 2, Z), "1", "      1.  ", "      1.  "},
      {Fixed(10, 2, Z), "0", "      0.  ", "      0.  "},
      {Fixed(10, 2, Z), "1.5", "      1.5 ", "      1.5 "},
      {Fixed(10, 2, Z), ".001", "      0.  ", "      0.  "},
      {Fixed(10, 2), "0", "       .00", "       .00"},
      {Fixed(3, 0), ".5", " 1.", " 1."},
      {Fixed(3, 0), "2.5", " 3.", " 3."},
      {Fixed(3, 0), ".2", " 0.", " 0."},
      {Fixed(3, 0), "-.2", "-0.", "-0."},
      {Fixed(3, 0), "123.456", "E37", "E37"},
      {Fixed(3, 0), "99.5", "E37", "E37"},
      {Fixed(3, 2), ".5", ".50", ".50"},
      {Fixed(3, 2), ".996", "E37", "E37"},
      {Fixed(3, 2), "-.5", "E37", "E37"},
      {Fixed(3, 2, Z), "0", ".0 ", ".0 "},
      {Fixed(1, 0), "0", "E37", "E37"},
      {Fixed(2, 1), ".25", ".3", ".3"},
      {Fixed(20, 15), "1.23456789012345", "   1.234567890120000", "   1.234567900000000"},
      {Fixed(31, 0), "1E25", "    10000000000000000000000000.", "E36"},
  };
  Check(cases, std::size(cases));
}

// This layout does not round: .5 is error 107, not 0 or 1. Width 8 holds 1234567 but not its two
// commas, which bring it to 9. In 1E24 the places past the mantissa are filled with zeros, 25
// digits in all.
TEST(FormatNumber, IntegerLayout) {
  const Case cases[] = {
      {Integer(4), "0", "   0", "   0"},
      {Integer(8), "1234567", " 1234567", " 1234567"},
      {Integer(8, C), "1234", "   1,234", "   1,234"},
      {Integer(8, C), "1234567", "E37", "E37"},
      {Integer(9, C), "1234567", "1,234,567", "1,234,567"},
      {Integer(8), ".5", "E107", "E107"},
      {Integer(1), "5", "5", "5"},
      {Integer(1), "12", "E37", "E37"},
      {Integer(1), "-5", "E37", "E37"},
      {Integer(2), "-5", "-5", "-5"},
      {Integer(3, P | D), "5", "$+5", "$+5"},
      {Integer(3, P | D), "15", "E37", "E37"},
      {Integer(25), "1E24", "1000000000000000000000000", "1000000000000000000000000"},
      {Integer(31), "-1E29", "-100000000000000000000000000000", "E36"},
  };
  Check(cases, std::size(cases));
}

// Width 12 with 4 decimals leaves one place before the leading digit, enough for a sign but not
// for a sign and a dollar. With no decimals the point goes too. A carry raises the exponent, so
// 9.5E126 becomes 1E+127, but it first needs a spare place: 9.99995 fails in width 11, where
// 1.23456 fits.
TEST(FormatNumber, ExponentialLayout) {
  const Case cases[] = {
      {Exp(12, 4), "123.456", " 1.2346E+  2", " 1.2346E+  2"},
      {Exp(12, 4), ".5", " 5.0000E-  1", " 5.0000E-  1"},
      {Exp(12, 4), "999.995", " 1.0000E+  3", " 1.0000E+  3"},
      {Exp(12, 4), "-999.995", "-1.0000E+  3", "-1.0000E+  3"},
      {Exp(12, 4), "0", " 0.0000E+  0", " 0.0000E+  0"},
      {Exp(12, 4, Z), "1500", " 1.5   E+  3", " 1.5   E+  3"},
      {Exp(12, 4, Z), "1000", " 1.    E+  3", " 1.    E+  3"},
      {Exp(12, 4, Z), "0", " 0.    E+  0", " 0.    E+  0"},
      {Exp(12, 4, P), "1E-100", "+1.0000E-100", "+1.0000E-100"},
      {Exp(12, 4, P | D), "1", "E37", "E37"},
      {Exp(14, 0), "1.5E3", "       2E+  3", "       2E+  3"},
      {Exp(14, 0), "9.5E126", "       1E+127", "       1E+127"},
      {Exp(10, 4), "1", "E37", "E37"},
      {Exp(10, 4), "0", "E37", "E37"},
      {Exp(11, 4), "1.23456", "1.2346E+  0", "1.2346E+  0"},
      {Exp(11, 4), "-1.2", "E37", "E37"},
      {Exp(11, 4), "9.99995", "E37", "E37"},
      {Exp(20, 13), "2", "2.0000000000000E+  0", "2.0000000000000E+  0"},
  };
  Check(cases, std::size(cases));
}

// Error 36 concerns the format, error 37 a value too wide for it. The rows hold an unknown kind,
// widths of zero or one over the limit, and decimals that leave no place for the point: 5 of 5, or
// 4 in an exponential width of 9, where only 9 - 5 = 4 places remain.
TEST(FormatNumber, RefusesFormatsTheReaderCannotMake) {
  const PrintFormat bad[] = {
      {0, 'X', 10, 2},
      Fixed(0, 0),
      Fixed(5, 5),
      Exp(9, 4),
      Integer(0),
      Fixed(kMaxFieldWidth + 1, 2),
      Exp(kMaxFieldWidth + 1, 2),
      Integer(kMaxFieldWidth + 1),
  };
  for (const PrintFormat& f : bad) {
    EXPECT_EQ(Format(N("1"), f), "E36") << f.kind << int{f.width} << ' ' << int{f.decimals};
  }
}

}  // namespace
}  // namespace tarn::number
