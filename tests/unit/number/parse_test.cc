// The number reader: tables of texts, blanks anywhere, round trips.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "machine/error_codes.h"
#include "number/bcd.h"
#include "number/convert.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

using testing::ErrorOf;
using testing::Hex;
using testing::N;
using testing::Pick;
using testing::Text;

// Hands over exactly the bytes of s with no carriage return after them, so the '\r' in the
// expected results is what the reader reports on running out of text.
ParseResult Parse(const std::string& s) {
  return ParseNumber(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// The value: mantissa digits (left-aligned), exponent byte and sign.
DecimalNumber Raw(std::uint64_t digits, int count, int exponent, int sign = 0) {
  // One digit takes four bits, so the shift puts the first digit in the top place whatever kDigits
  // is. The exponent byte is 128 plus the number of digits before the point: Raw(0x125, 3, 130) is
  // 0.125 times 10^2, or 12.5.
  return bcd::Make(digits << (4 * (kDigits - count)), static_cast<std::uint8_t>(sign),
                   static_cast<std::uint8_t>(exponent));
}

// One text and what reading it must give. Here consumed counts the terminator too, even the '\r'
// reported at the end: "5." is two characters and consumes 3. In rows with ok false, value and
// consumed are not compared.
struct ReadCase {
  const char* text;
  bool ok;
  DecimalNumber value;
  char terminator;
  std::size_t consumed;
};

TEST(ParseNumber, ReadsAndEndsAsSpecified) {
  // Thirteen digits round differently in the two sizes: 123456789012|5 goes up to ...013 with
  // twelve digits, and 12345678|9 goes up to ...79 with eight. The exponent byte is 141 (128 + 13)
  // either way.
  const bool t12 = kDigits == 12;
  // The limit of 126 applies to the written exponent itself, not just to the result: "0.1E127" is
  // refused although its value would fit exponent byte 255. The bytes DC and DB stand for minus
  // and plus, before the number and after E. A bare zero ends at E ("0E5"), but "0.0E5" is read
  // through, and a negative zero gives the plain zero without a sign.
  const ReadCase cases[] = {
      {"00012.50", true, Raw(0x125, 3, 130), '\r', 9},
      {".5", true, Raw(5, 1, 128), '\r', 3},
      {"1.2.3", true, Raw(0x12, 2, 129), '.', 4},
      {"1,2", true, Raw(1, 1, 129), ',', 2},
      {"1e5", true, Raw(1, 1, 129), 'e', 2},
      {"1234567890125", true, t12 ? Raw(0x123456789013, 12, 141) : Raw(0x12345679, 8, 141), '\r',
       14},
      {"999999999999.5", true, Raw(1, 1, 141), '\r', 15},
      {"9999999999995", true, Raw(1, 1, 142), '\r', 14},
      {"1E126", true, Raw(1, 1, 255), '\r', 6},
      {"1E-126", true, Raw(1, 1, 3), '\r', 7},
      {"1E-127", false, {}, '\r', 7},
      {"0.1E127", false, {}, '\r', 8},
      {"1 2", true, Raw(0x12, 2, 130), '\r', 4},
      {"  -  3", true, Raw(3, 1, 129, 1), '\r', 7},
      {"12 34 . 5 6 E - 2 ;", true, Raw(0x123456, 6, 130), ';', 19},
      {"0E5", true, {}, 'E', 2},
      {"000 ,", true, {}, ',', 5},
      {"1E-0", true, Raw(1, 1, 129), '\r', 5},
      {"1E+0", true, Raw(1, 1, 129), '\r', 5},
      {"0.0E5", true, {}, '\r', 6},
      {"-0", true, {}, '\r', 3},
      {"-0.00", true, {}, '\r', 6},
      {"5.", true, Raw(5, 1, 129), '\r', 3},
      {"-.5", true, Raw(5, 1, 128, 1), '\r', 4},
      {". 5", true, Raw(5, 1, 128), '\r', 4},
      {"\xDC"
       "5",
       true, Raw(5, 1, 129, 1), '\r', 3},
      {"\xDB"
       "5",
       true, Raw(5, 1, 129), '\r', 3},
      {"1E\xDC"
       "2",
       true, Raw(1, 1, 127), '\r', 5},
      {"1E\xDB"
       "2",
       true, Raw(1, 1, 131), '\r', 5},
      {"1E5X", true, Raw(1, 1, 134), 'X', 4},
      {"1E", false, {}, '\r', 3},
      {"1E+", false, {}, '\r', 4},
      {"1EX", false, {}, 'X', 3},
      {".", false, {}, '.', 1},
      {"-", false, {}, '\r', 2},
      {"-.", false, {}, '.', 2},
      {".E5", false, {}, '.', 1},
      {"A", false, {}, 'A', 1},
      {"", false, {}, '\r', 1},
      {"+-1", false, {}, '-', 2},
      {"1E99999", false, {}, '9', 7},
      {"1E127", false, {}, '\r', 6},
      {"1E-126 ", true, Raw(1, 1, 3), '\r', 8},
  };
  for (const ReadCase& c : cases) {
    const ParseResult r = Parse(c.text);
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(r.value, c.value) << '"' << c.text << "\" gave " << Hex(r.value);
      EXPECT_EQ(r.consumed, c.consumed) << '"' << c.text << '"';
    }
    // Checked for refused texts as well, since the reader must report where it stopped even when
    // there is no number.
    EXPECT_EQ(r.terminator, static_cast<std::uint8_t>(c.terminator)) << '"' << c.text << '"';
  }
}

// Only the first digit beyond the mantissa decides, and later ones are ignored: with eight digits
// 123456784999 is cut after 12345678 because the next digit is 4. A carry through all nines gives
// 1 and raises the exponent.
TEST(ParseNumber, RoundsOnTheDigitAfterTheLastOne) {
  // Expected texts for twelve and for eight digits. Neither has more significant digits than its
  // size holds, so turning them into numbers does not round again.
  struct Case {
    const char* text;
    const char* value12;
    const char* value8;
  } const cases[] = {
      {"12345678901234567890", "1.23456789012E19", "1.2345679E19"},
      {"123456785", "123456785", "123456790"},
      {"123456784999", "123456784999", "123456780000"},
      {".1234567890125", ".123456789013", ".12345679"},
      {".9999999999995", "1", "1"},
      {".99999999949", ".999999999490", "1"},
      {".99999999449", ".99999999449", ".99999999"},
      {"0.000000000000000012345678901249", "1.23456789012E-17", "1.2345679E-17"},
  };
  for (const Case& c : cases) {
    const ParseResult r = Parse(c.text);
    ASSERT_TRUE(r.ok) << c.text;
    EXPECT_EQ(r.value, N(Pick(c.value12, c.value8))) << c.text << " gave " << Hex(r.value);
  }
}

// Plain digit strings get further down than a written exponent does: they reach exponent byte 1,
// while "1E-127", which would need byte 2, is refused.
TEST(ParseNumber, ExponentLimitsOfLongDigitStrings) {
  // 126 zeros after a 1 is 1E126; one more passes exponent 255.
  EXPECT_EQ(Parse("1" + std::string(126, '0')).value, Raw(1, 1, 255));
  EXPECT_FALSE(Parse("1" + std::string(127, '0')).ok);
  // 127 fraction zeros before a digit reach exponent 1; one more would be 0.
  EXPECT_EQ(Parse("." + std::string(127, '0') + "1").value, Raw(1, 1, 1));
  EXPECT_FALSE(Parse("." + std::string(128, '0') + "1").ok);
  // Rounding up at exponent 255 passes it too.
  EXPECT_FALSE(Parse(std::string(kDigits + 1, '9') + std::string(126 - kDigits, '0')).ok);
}

// Reads a prefix in place, with the rest of the text still behind it, and compares it with a
// separate copy that really ends there. A reader that looked past the length would pick up the
// following digits and differ.
TEST(ParseNumber, NeverReadsPastTheLength) {
  const std::string s = "123.75E2";
  for (std::size_t length = 0; length <= s.size(); ++length) {
    const ParseResult r = ParseNumber(reinterpret_cast<const std::uint8_t*>(s.data()), length);
    const ParseResult whole = Parse(s.substr(0, length));
    EXPECT_EQ(r.ok, whole.ok) << length;
    EXPECT_EQ(r.value, whole.value) << length;
    // Length 0 and length 7, which ends in a bare E, are refused. For the other prefixes the end
    // counts as a terminator, hence length + 1.
    if (r.ok) {
      EXPECT_EQ(r.consumed, length + 1) << length;
    }
  }
}

// Random numbers of every exponent print in free format as text that reads
// back to the same bytes, also with blanks scattered through it.
TEST(ParseNumber, ReadsBackWhatFreeFormatWrites) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 50000; ++i) {
    // The first digit is 1 to 9, so the mantissa is in the form the reader delivers and the bytes
    // can be compared directly.
    std::uint64_t m = 1 + rng() % 9;
    const int digits = 1 + static_cast<int>(rng() % kDigits);
    for (int k = 1; k < digits; ++k) m = (m << 4) | (rng() % 10);
    // Exponent bytes run from 3 to 255. Byte 3 is 1E-126, the smallest power the reader accepts in
    // E notation; lower ones could not make the round trip.
    const DecimalNumber x =
        Raw(m, digits, 3 + static_cast<int>(rng() % 253), static_cast<int>(rng() % 2));
    const std::string text = Text(x);
    ParseResult r = Parse(text);
    ASSERT_TRUE(r.ok && r.value == x) << Hex(x) << " printed as \"" << text << '"';
    std::string spaced;
    for (char c : text) {
      spaced += c;
      if (rng() % 3 == 0) spaced += ' ';
    }
    r = Parse(spaced);
    ASSERT_TRUE(r.ok && r.value == x) << '"' << spaced << '"';
  }
}

// The blank after the last digit is skipped too, so next is 8, the index of the G. Unlike consumed
// above, next does not count the end of the text: "65535" gives 5. A number too large for a word
// raises an error instead of reporting that none was found.
TEST(ParseLineNumber, DigitsWithBlanks) {
  auto read = [](const std::string& s) {
    return ParseLineNumber(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  LineNumberResult r = read("  1 0 0 GOTO");
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.value, 100);
  EXPECT_EQ(r.next, 8u);
  r = read("65535");
  EXPECT_EQ(r.value, 65535);
  EXPECT_EQ(r.next, 5u);
  EXPECT_FALSE(read("  X").found);
  EXPECT_FALSE(read("").found);
  EXPECT_EQ(ErrorOf([&] { read("65536"); }), machine::err::kIntegerRange);
}

TEST(WordToText, SuppressAndPadModes) {
  // Just enough for the five digits of 65535 with no terminating null, so the strings below are
  // built from explicit lengths.
  char out[5];
  struct Case {
    std::uint16_t w;
    const char* suppressed;
    const char* padded;
    const char* last_three;
  } const cases[] = {
      {0, "0", "    0", "  0"},         {5, "5", "    5", "  5"},
      {100, "100", "  100", "100"},     {1005, "1005", " 1005", "005"},
      {65535, "65535", "65535", "535"},
  };
  for (const Case& c : cases) {
    int n = WordToText(c.w, WordTextMode::kSuppress, out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.suppressed);
    n = WordToText(c.w, WordTextMode::kPad, out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.padded);
    // The three-digit form blanks only the leading zeros of the whole number: 5 gives "  5", but
    // 1005 gives "005" because its thousands digit is not zero.
    WordToText3(c.w, out);
    EXPECT_EQ(std::string(out, 3), c.last_three);
  }
}

}  // namespace
}  // namespace tarn::number
