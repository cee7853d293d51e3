// String expressions.  A string being evaluated lies on the ControlStack
// with its first character at the highest address, so that popping by its
// length leaves the stack pointer at the first character.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::expr {

using machine::Interpreter;
using platform::Position;

// Reads a string expression (operands joined by "+") and pushes its
// characters; returns the length.
std::uint16_t EvaluateString(Interpreter& in);
// A string expression that must be followed by `separator`, which is taken:
// whatever else follows, another operand included, is ExpectChar's error
// (46 naming the separator), as SEARCH reports a missing comma.
std::uint16_t EvaluateStringThen(Interpreter& in, std::uint8_t separator);
// Single-item mode (READ, INPUT): the characters from the TextPointer up to
// `delimiter`, which is left at the TextPointer; CR first: error 42.  With
// the double quote as delimiter the item is a quoted literal: an opening
// quote at the TextPointer is skipped, and so is the closing one.
std::uint16_t EvaluateStringItem(Interpreter& in, std::uint8_t delimiter);
// Position of the k-th character (0-based) of the string of `length` bytes
// on top of the stack.
inline Position StackStringChar(const Interpreter& in, std::uint16_t length, std::uint16_t k) {
  return static_cast<Position>(in.expr.stackPointer + length - k);
}
// Pops a string of `length` bytes off the stack.
void PopString(Interpreter& in, std::uint16_t length);
// Evaluates a string expression and stores min(length, room) characters at
// `chars`; unless keepLength, also the count into the length field.
void AssignString(Interpreter& in, Position chars, Position lengthField, std::uint16_t room,
                  bool keepLength);
// Stores characters already evaluated (length `length`, on top of the stack,
// not popped) into a destination the same way.
void StoreStackString(Interpreter& in, std::uint16_t length, Position chars, Position lengthField,
                      std::uint16_t room, bool keepLength);
// Compares the two strings most recently pushed (left pushed first), byte
// by byte unsigned, a string that runs out first being the smaller:
// negative, zero or positive as left <, =, > right.  Both stay on the stack.
int CompareStrings(Interpreter& in, std::uint16_t leftLength, std::uint16_t rightLength);

}  // namespace tarn::expr
