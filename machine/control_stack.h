// The ControlStack: one downward-growing byte stack below memoryTop holding
// expression operands, strings being evaluated and the control frames.
// A 0 byte at memoryTop marks its bottom; stackPointer addresses the byte
// just below the most recent element, so an element of n bytes occupies
// stackPointer+1 .. stackPointer+n.  Every push is checked against the end
// of the VariableArea (error 9, with the stack emptied first).
//
// Frames, from the type byte (at the lowest address) upward; N is the
// number size (8 or 6):
//
//   type  frame                  fields                                   size
//   0     bottom                 the 0 byte at memoryTop                  1
//   1     ForFrame               type, variable value address (16),       5 + 2N
//                                body position (16), step (N), limit (N)
//   2     GosubFrame             type, return position (16)               3
//   3     SavedParameterFrame    type, value address (16), old value (N)  3 + N
//   4     ParameterMark          type                                     1
//   5     FunctionCallFrame      type, saved statementTerminator,         6 + count
//                                -count (signed 8), count saved bytes,
//                                kind (20h/30h), caller position (16)
#pragma once

#include <cstdint>

#include "machine/decimal_number.h"
#include "machine/interpreter.h"
#include "machine/width.h"

namespace tarn::machine {

using platform::Position;

namespace frame {
inline constexpr std::uint8_t kBottom = 0, kFor = 1, kGosub = 2, kSavedParameter = 3;
inline constexpr std::uint8_t kParameterMark = 4, kFunctionCall = 5;
inline constexpr int kForBytes = 5 + 2 * machine::kNumberBytes;
inline constexpr int kGosubBytes = 3;
inline constexpr int kSavedParameterBytes = 3 + machine::kNumberBytes;
inline constexpr int kFunctionCallBytes = 6;  // with no saved evaluator bytes
}  // namespace frame

// Empties the stack: a 0 byte at memoryTop, the pointer just below it.
void ResetControlStack(Interpreter& in);
// Makes room for n bytes and returns the position of the lowest one (the new
// stackPointer + 1).  Error 9 when the stack would meet the variables.
Position PushBytes(Interpreter& in, std::uint32_t n);
inline void PopBytes(Interpreter& in, std::uint32_t n) {
  in.expr.stackPointer = static_cast<Position>(in.expr.stackPointer + n);
}
// Position of the most recent element (stackPointer + 1).
inline Position StackTop(const Interpreter& in) {
  return static_cast<Position>(in.expr.stackPointer + 1);
}

void PushNumber(Interpreter& in, const machine::DecimalNumber& x);
inline machine::DecimalNumber TopNumber(const Interpreter& in) {
  return machine::DecimalNumber::Load(in.image.At(StackTop(in)));
}
inline machine::DecimalNumber PopNumber(Interpreter& in) {
  const machine::DecimalNumber x = TopNumber(in);
  PopBytes(in, machine::kNumberBytes);
  return x;
}
inline void SetTopNumber(Interpreter& in, const machine::DecimalNumber& x) {
  x.Store(in.image.At(StackTop(in)));
}

}  // namespace tarn::machine
