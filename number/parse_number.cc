// The number reader: text to DecimalNumber.
#include "number/bcd.h"
#include "number/convert.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
namespace {

bool IsDigit(std::uint8_t c) {
  return c >= '0' && c <= '9';
}

// The characters of the text with blanks skipped, the end reading as CR.
class Reader {
 public:
  Reader(const std::uint8_t* text, std::size_t length) : text_(text), length_(length) {}
  // The next non-blank character; the position moves past it.
  std::uint8_t Next() {
    while (pos_ < length_ && text_[pos_] == ' ') ++pos_;
    const std::uint8_t c = pos_ < length_ ? text_[pos_] : kCarriageReturn;
    ++pos_;
    return c;
  }
  // The next non-blank character, without moving.
  std::uint8_t Peek() const {
    std::size_t p = pos_;
    while (p < length_ && text_[p] == ' ') ++p;
    return p < length_ ? text_[p] : kCarriageReturn;
  }
  std::size_t Position() const { return pos_; }

 private:
  const std::uint8_t* text_;
  std::size_t length_;
  std::size_t pos_ = 0;
};

// The mantissa being read: the first n significant digits, then one rounding digit.
struct Accumulator {
  std::uint64_t digits = 0;
  int stored = 0;
  int exponent = 128;

  // Returns false when a rounding carry lifts the exponent above 255.
  bool Store(std::uint8_t c) {
    const std::uint64_t d = c - '0';
    if (stored < kDigits) {
      digits = (digits << 4) | d;
    } else if (stored == kDigits && d >= 5) {
      digits = bcd::Add(digits, 1);
      if (digits & bcd::kCarryBit) {
        digits = bcd::kTopDigitOne;
        if (++exponent > 255) return false;
      }
    }
    if (stored <= kDigits) ++stored;
    return true;
  }
};

}  // namespace

ParseResult ParseNumber(const std::uint8_t* text, std::size_t length) {
  Reader in(text, length);
  auto fail = [&](std::uint8_t c) { return ParseResult{false, DecimalNumber{}, c, in.Position()}; };
  auto zero = [&](std::uint8_t c) { return ParseResult{true, DecimalNumber{}, c, in.Position()}; };

  bool negative = false;
  std::uint8_t c = in.Next();
  if (c == '+' || c == kPlusToken) {
    c = in.Next();
  } else if (c == '-' || c == kMinusToken) {
    negative = true;
    c = in.Next();
  }
  if (c == '.' ? !IsDigit(in.Peek()) : !IsDigit(c)) return fail(c);

  Accumulator acc;
  // Integer part.
  while (c == '0') c = in.Next();
  if (!IsDigit(c) && c != '.' && acc.stored == 0) return zero(c);
  while (IsDigit(c)) {
    if (!acc.Store(c) || ++acc.exponent > 255) return fail(c);
    c = in.Next();
  }
  // Fraction part: zeros before the first significant digit only scale.
  if (c == '.') {
    c = in.Next();
    if (acc.stored == 0) {
      while (c == '0') {
        if (--acc.exponent == 0) return fail(c);
        c = in.Next();
      }
    }
    while (IsDigit(c)) {
      if (!acc.Store(c)) return fail(c);
      c = in.Next();
    }
  }
  // Exponent part.
  if (c == 'E') {
    c = in.Next();
    bool down = false;
    if (c == '+' || c == kPlusToken) {
      c = in.Next();
    } else if (c == '-' || c == kMinusToken) {
      down = true;
      c = in.Next();
    }
    if (!IsDigit(c)) return fail(c);
    unsigned value = 0;
    while (IsDigit(c)) {
      value = value * 10 + static_cast<unsigned>(c - '0');
      if (value > 65535) return fail(c);
      c = in.Next();
    }
    if (value >= 127) return fail(c);
    acc.exponent += down ? -static_cast<int>(value) : static_cast<int>(value);
    if (acc.exponent < 1 || acc.exponent > 255) return fail(c);
  }
  if (acc.stored == 0) return zero(c);

  const std::uint64_t m = acc.digits
                          << (4 * (kDigits - (acc.stored < kDigits ? acc.stored : kDigits)));
  return ParseResult{true, bcd::Make(m, negative ? 1 : 0, static_cast<std::uint8_t>(acc.exponent)),
                     c, in.Position()};
}

}  // namespace tarn::number
