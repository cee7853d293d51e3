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
// The truncated magnitude and its sign (ON, INPUT options); error 34 above 65535.
number::SignedWord EvaluateSignedWord(Interpreter& in);
// Whether the expression at the TextPointer starts as a string expression: a
// string literal, a string variable or element, a string FN, or CHR, STR,
// INFO or INPUT.
bool StartsStringExpression(Interpreter& in);

}  // namespace tarn::expr
