// Operands of a numeric expression that the evaluator hands over: the
// numeric functions whose arguments are strings or lists, and FN calls.
// Each is entered with the TextPointer on its token and leaves its value
// on the ControlStack.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::expr {

using machine::Interpreter;

// Deepest nesting of evaluator levels (parentheses, pending operators,
// function arguments) in one expression before error 13.
inline constexpr int kMaxNestingDepth = 100;
// Deepest nesting of evaluator levels through all the user-function calls in
// progress, before error 13: far beyond what the ControlStack's memory allows
// for ordinary recursion, and well within the interpreter's thread stack.
inline constexpr int kMaxTotalNestingDepth = 100000;

// LEN(v$): the length of a string variable or substring (84, 42).
void LenOperand(Interpreter& in);
// CALL(s[, a[, b]]): no machine code can be called here (error 22 once the
// arguments are read).
void CallOperand(Interpreter& in);
// ASC(s$): the code of the first character (85 for an empty string).
void AscOperand(Interpreter& in);
// VAL(s$): the number at the start of the first characters of s$ (17).
void ValOperand(Interpreter& in);

// FN...: a user function of the given kind (kind::kNumericFunction or
// kind::kStringFunction); returns the length of a string result.  The body
// runs with a fresh nesting count, as it runs on an emptied machine stack.
std::uint16_t CallFunctionOperand(Interpreter& in, std::uint8_t kind);

}  // namespace tarn::expr
