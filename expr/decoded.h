// Numeric expressions of the stored program kept decoded.
//
// The first time an expression at a text position is evaluated in a
// generation of the caches (see run_caches.h), it is also decoded into the
// steps the text reader takes: push a variable's number or a literal's
// value, combine the two numbers on top of the stack.  Later evaluations run
// the steps without reading the text.  They write the same ControlStack
// slots in the same order, leave the TextPointer where the reader would have
// it at each step (so an error is reported where the reader reports it) and
// at the same end.
//
// Only the plainest expressions are decoded: simple numeric variables that
// the name cache has resolved, numeric literals, parentheses and the
// operators on two operands.  Anything else (array elements, functions, FN,
// unary operators, a string, a syntax error) is left to the text reader, as
// is an evaluation whose nesting depth could reach error 13.
#pragma once

#include "machine/interpreter.h"

namespace tarn::expr {

using machine::Interpreter;

// Evaluates the expression at the TextPointer from its decoded form, and
// true, when it has one or can be given one now; else false, nothing done.
bool EvaluateDecoded(Interpreter& in);

}  // namespace tarn::expr
