// The expression evaluator: numeric expressions from tokenised text onto
// the ControlStack.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"
#include "number/decimal.h"

namespace tarn::expr {

using machine::Interpreter;

// Reads a numeric expression at the TextPointer and pushes its value; the
// TextPointer is left on the first byte that cannot continue it.
void EvaluateExpression(Interpreter& in);
// EvaluateExpression, then pops the value.
machine::DecimalNumber EvaluateNumber(Interpreter& in);
// An unsigned 16-bit integer argument: error 34 when negative or above 65535.
std::uint16_t EvaluateWord(Interpreter& in);
// number::DecimalToWord(x), errors included.  Subscripts and most other
// arguments are positive numbers with one or two integer digits: those are
// read straight from the first mantissa byte.
inline std::uint16_t WordOf(const machine::DecimalNumber& x) {
  if (x.Sign() == 0) {
    const std::uint8_t top = x.bytes[0];
    if (x.Exponent() == 0x81) return static_cast<std::uint16_t>(top >> 4);
    if (x.Exponent() == 0x82) return static_cast<std::uint16_t>((top >> 4) * 10 + (top & 0xF));
  }
  return number::DecimalToWord(x);
}
// The truncated magnitude and its sign (ON, INPUT options); error 34 above 65535.
number::SignedWord EvaluateSignedWord(Interpreter& in);
// Whether the expression at the TextPointer starts as a string expression: a
// string literal, a string variable or element, a string FN, or CHR, STR,
// INFO or INPUT.
bool StartsStringExpression(Interpreter& in);

}  // namespace tarn::expr
