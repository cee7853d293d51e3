#include "machine/control_stack.h"

#include "machine/raise_error.h"

namespace tarn::machine {

void ResetControlStack(Interpreter& in) {
  const Position top = in.machine.memoryTop;
  in.image.SetByte(top, frame::kBottom);
  in.expr.stackPointer = static_cast<Position>(top - 1);
}

Position PushBytes(Interpreter& in, std::uint32_t n) {
  const std::uint32_t sp = in.expr.stackPointer;
  // The new pointer must stay at or above the end of the variable area.
  if (n > sp || sp - n < in.expr.variableEnd) {
    ResetControlStack(in);
    RaiseError(err::kOutOfMemory);
  }
  in.expr.stackPointer = static_cast<Position>(sp - n);
  return StackTop(in);
}

void PushNumber(Interpreter& in, const machine::DecimalNumber& x) {
  x.Store(in.image.At(PushBytes(in, machine::kNumberBytes)));
}

}  // namespace tarn::machine
