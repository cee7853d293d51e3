/*
 * Keeps a stack of frames and numbers in the memory image, growing down towards the variables,
 * with the pointer one byte below the top item.
 */
#include "exec/control_stack.h"

#include "exec/raise_error.h"

namespace tarn::exec {

void ResetControlStack(Interpreter& in) {
  const Position top = in.machine.memoryTop;
  // An empty stack still shows this marker as its top byte, so RETURN finds no frame there and
  // raises its error.
  in.image.SetByte(top, frame::kBottom);
  in.expr.stackPointer = static_cast<Position>(top - 1);
}

Position PushBytes(Interpreter& in, std::uint32_t n) {
  // Testing n > sp first matters: the unsigned sp - n would otherwise wrap to a huge value and
  // pass.
  const std::uint32_t sp = in.expr.stackPointer;
  // The new pointer must stay at or above the end of the variable area.
  if (n > sp || sp - n < in.expr.variableEnd) {
    ResetControlStack(in);
    RaiseError(err::kOutOfMemory);
  }
  in.expr.stackPointer = static_cast<Position>(sp - n);
  return StackTop(in);
}

// The caller must have n bytes above the bottom marker.
void PopBytes(Interpreter& in, std::uint32_t n) {
  in.expr.stackPointer = static_cast<Position>(in.expr.stackPointer + n);
}

void PushNumber(Interpreter& in, const number::DecimalNumber& x) {
  x.Store(in.image.At(PushBytes(in, number::kNumberBytes)));
}

number::DecimalNumber PopNumber(Interpreter& in) {
  number::DecimalNumber x = TopNumber(in);
  PopBytes(in, number::kNumberBytes);
  return x;
}

number::DecimalNumber TopNumber(const Interpreter& in) {
  return number::DecimalNumber::Load(in.image.At(StackTop(in)));
}

void SetTopNumber(Interpreter& in, const number::DecimalNumber& x) {
  x.Store(in.image.At(StackTop(in)));
}

}  // namespace tarn::exec
