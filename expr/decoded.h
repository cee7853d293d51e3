// Numeric expressions of the stored program kept decoded.
//
// The first time an expression at a text position is evaluated in a
// generation of the caches (see run_caches.h), it is also decoded into the
// steps the text reader takes: push a variable's number or a literal's
// value, apply a function to the number on top of the stack, combine the two
// numbers on top.  Later evaluations run the steps without reading the text.
//
// An expression with two arithmetic operators or more runs in the working
// form (decoded_working.h): the values stay in binary between the
// operations, and only the bytes the reader's last writes leave in each
// ControlStack slot are stored, with the stack pointer and the TextPointer
// it leaves at the end.  Nothing else can see the slots while a pure
// expression runs.  Where that run cannot go on without possibly raising an
// error (an operand that is not a plain number, an operation near the
// limits of the exponent, a division by zero, a function outside the
// arguments it surely takes) it gives up before the stack pointer moves.
// The steps then run again one by one on the stored form, as shorter
// expressions always do: writing the same slots in the same order as the
// reader and leaving the TextPointer where the reader would have it at each
// step, so that an error is raised where the reader raises it.
//
// Only the plainest expressions are decoded: simple numeric variables that
// the name cache has resolved, numeric literals, parentheses, the operators
// on two operands, unary minus and NOT, and the functions of one argument
// without state or side effects (ABS, INT, SGN, SQR, SIN, COS, TAN, ATN,
// LOG, LOG10, EXP).  Anything else (array elements, other functions, FN, a
// string, a syntax error) is left to the text reader, as is an evaluation
// whose nesting depth could reach error 13.
#pragma once

#include "machine/decimal_number.h"
#include "machine/interpreter.h"

namespace tarn::expr {

using machine::Interpreter;

// Evaluates the expression at the TextPointer from its decoded form, and
// true, when it has one or can be given one now; else false, nothing done.
bool EvaluateDecoded(Interpreter& in);

// EvaluateNumber: EvaluateDecoded and the pop of its value, which is left
// in the slot the reader leaves it in, or else the text reader's.  The
// commonest short forms (an operand alone, an operator on two operands, a
// function of one, a chain of operators with their operands) make the value
// without going through the stack and return it straight.
machine::DecimalNumber DecodedNumber(Interpreter& in);

// The text reader's evaluation at the TextPointer and the pop of its value
// (evaluator.cc), where the decoded form takes no part.
machine::DecimalNumber ReadNumber(Interpreter& in);

}  // namespace tarn::expr
