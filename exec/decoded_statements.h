// The statements of the stored program run from their decoded form
// (machine/statement_cache.h) instead of their text.
//
// A decoded statement does what its handler does, in the same order: it
// leaves the TextPointer where the handler would have it before anything
// that can fail, so that an error is reported at the same place, and it
// writes the same ControlStack frames and variables.  What it no longer
// does is read the statement token, the variable's name, the "=" and the
// line number again, or look for the line.  Each runner lives with its
// handler.
#pragma once

#include <cstdint>

#include "expr/decoded_quick.h"
#include "machine/control_stack.h"
#include "machine/interpreter.h"

namespace tarn::exec {

using machine::DecodedStatement;
using machine::Interpreter;

// Decodes the statement at d.start under d.terminator into d, in the
// current generation.  A statement it does not know, or knows only in forms
// it leaves to the text, gets no runner; `retries` is then how many more
// runs may try again, when a name it needs is not resolved yet.
void DecodeStatement(Interpreter& in, DecodedStatement& d, std::uint8_t retries);
// A line reference at p: its number and the text after it into d, and the
// line's text when the line exists.  False when p holds none.
bool DecodeLineReference(Interpreter& in, platform::Position p, DecodedStatement& d);

// Whether the reader, evaluating an expression now, can neither fail on its
// nesting limits nor on the room for one more number on the ControlStack
// (a runner that makes a plain operand's value itself may then do so).
inline bool ReaderCannotFail(const Interpreter& in) {
  return in.expr.nestingDepth == 0 && in.expr.totalNestingDepth == 0 &&
         in.expr.stackPointer >= in.expr.variableEnd + machine::kNumberBytes;
}

// machine::PushBytes inline: the room for n more bytes taken from the
// ControlStack and the new top's position; where there is no room, by
// PushBytes, which raises error 9 as it always does.
inline platform::Position PushInPlace(Interpreter& in, std::uint32_t n) {
  const std::uint32_t sp = in.expr.stackPointer;
  // n > sp or sp - n < variableEnd, in one test.
  if (sp < in.expr.variableEnd + n) return machine::PushBytes(in, n);
  in.expr.stackPointer = static_cast<platform::Position>(sp - n);
  return static_cast<platform::Position>(sp - n + 1);
}

// The decoded entry of the expression at `start`, which the statement's
// run has just evaluated, when it is the current decoding of that
// expression in a quick shape (expr/decoded_quick.h): its index kept in
// d.expression, and its shape.  kGeneral, d unchanged, for any other.  The
// link is checked at every run (expr::quick::Linked): the entry may be
// taken over by another expression, and a new generation ends both.
// REQUIRES: d is the current entry of the statement that evaluated it.
expr::quick::Shape LinkExpression(Interpreter& in, DecodedStatement& d, platform::Position start);
// How many runs of a LET or IF may try to link their expression: the first
// run decodes it, unless a name in it is not resolved yet.
inline constexpr std::uint8_t kLinkTries = 2;

// The runners, each called with the TextPointer on the statement's token.
void RunDecodedLetNumber(Interpreter& in, DecodedStatement& d);   // LET v = e
void RunDecodedLetElement(Interpreter& in, DecodedStatement& d);  // LET a(...) = e
void RunDecodedLetIndexed(Interpreter& in, DecodedStatement& d);  // LET a(v) = e
// LET v = e with e linked and no item after it: e a sum, a difference, a
// function of an operand, another operator on two operands, a chain, or
// any other quick shape.
void RunLinkedLetSum(Interpreter& in, DecodedStatement& d);
void RunLinkedLetDifference(Interpreter& in, DecodedStatement& d);
void RunLinkedLetFunction(Interpreter& in, DecodedStatement& d);
void RunLinkedLetCombination(Interpreter& in, DecodedStatement& d);
void RunLinkedLetChain(Interpreter& in, DecodedStatement& d);
void RunLinkedLet(Interpreter& in, DecodedStatement& d);
void RunDecodedIf(Interpreter& in, DecodedStatement& d);      // the first run: finds the THEN part
void RunDecodedIfJump(Interpreter& in, DecodedStatement& d);  // IF c THEN n
// IF c THEN n with c linked: c a comparison, or any other quick shape.
void RunLinkedIfComparison(Interpreter& in, DecodedStatement& d);
void RunLinkedIfJump(Interpreter& in, DecodedStatement& d);
void RunDecodedIfStatement(Interpreter& in, DecodedStatement& d);  // IF c THEN statement
void RunLinkedIfStatement(Interpreter& in, DecodedStatement& d);   // the same, c linked
void RunDecodedGoto(Interpreter& in, DecodedStatement& d);
void RunDecodedGosub(Interpreter& in, DecodedStatement& d);
void RunDecodedReturn(Interpreter& in, DecodedStatement& d);
void RunDecodedFor(Interpreter& in, DecodedStatement& d);
void RunDecodedNext(Interpreter& in, DecodedStatement& d);

}  // namespace tarn::exec
