// Conversion between DecimalNumbers and text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/print_format.h"
#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::PrintFormat;

// Characters the reader knows besides digits.
inline constexpr std::uint8_t kPlusToken = 0xDB;
inline constexpr std::uint8_t kMinusToken = 0xDC;
inline constexpr std::uint8_t kCarriageReturn = 0x0D;

struct ParseResult {
  bool ok;
  DecimalNumber value;      // zero (all bytes 0) when nothing significant was read
  std::uint8_t terminator;  // the character that ended the number
  std::size_t consumed;     // index just after the terminator
};

// Reads a number from text[0..length); never reads at or beyond text + length.
// The end of the text counts as a CR standing at index length, so a number
// that runs to the end has terminator CR and consumed = length + 1; callers
// that go on reading step back one character.  Blanks are skipped anywhere
// (before and after the sign, between digits, around the point, inside the
// exponent part); "+", "-" and the plus and minus tokens are signs.  The digit
// after the n-th significant one rounds half up; later digits are ignored.
// On failure (no digit, a point without a digit, "E" without exponent digits,
// an exponent value of 127 or more, an exponent outside 1..255) ok is false
// and the caller chooses the error.
ParseResult ParseNumber(const std::uint8_t* text, std::size_t length);

// Lays out x under the format into out and returns the length (at most 32;
// out is not terminated).  For kind '#' the shortest form, with one blank in
// front of a digit or point; otherwise the whole field, leading blanks
// included (for E with no decimals the exponent takes the place of the point,
// so the text is one shorter than the width).
// Error 37 when a character would be placed left of the field, error 107 for
// kind 'I' with a value that is not integral, error 36 for a format record
// that the format reader could not have made.
int FormatNumber(const DecimalNumber& x, const PrintFormat& format, char (&out)[32]);

enum class WordTextMode {
  kSuppress,  // leading zeros dropped
  kPad,       // leading zeros written as blanks
};
// Writes the decimal digits of w (at most five; the units digit always) to out
// and returns the count written.
int WordToText(std::uint16_t w, WordTextMode mode, char* out);
// Writes only the last three of the five pad-mode positions of w (for the
// exponent of the E layout): 5 gives "  5", 100 gives "100".
void WordToText3(std::uint16_t w, char* out);

struct LineNumberResult {
  bool found;  // false when the first non-blank character is not a digit
  std::uint16_t value;
  std::size_t next;  // index of the first non-blank character after the digits
};
// Reads an unsigned 16-bit decimal value from text[0..length) (the end counts
// as a CR), skipping blanks before and between the digits.  Error 34 above 65535.
LineNumberResult ParseLineNumber(const std::uint8_t* text, std::size_t length);

}  // namespace tarn::number
