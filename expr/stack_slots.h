// The evaluator's operations on the ControlStack's number slots, shared by
// the text reader (evaluator.cc) and the decoded form (decoded.cc), which
// must leave the same bytes in the same slots.
#pragma once

#include "expr/tables.h"
#include "machine/control_stack.h"
#include "machine/interpreter.h"
#include "machine/width.h"

namespace tarn::expr {

inline constexpr int kSlot = machine::kNumberBytes;

// Room for one number on the stack; the position of its first byte.
inline platform::Position PushSlot(Interpreter& in) {
  const platform::Position sp = in.expr.stackPointer;
  if (sp >= in.expr.variableEnd + kSlot) {
    in.expr.stackPointer = static_cast<platform::Position>(sp - kSlot);
    return static_cast<platform::Position>(sp - kSlot + 1);
  }
  return machine::PushBytes(in, kSlot);  // raises error 9
}

// Pops the right operand and combines it into the left one below it.
inline void ApplyTwoOperands(Interpreter& in, OperatorHandler handler) {
  const platform::Position right = machine::StackTop(in);
  const auto left = static_cast<platform::Position>(right + kSlot);
  DecimalNumber a = DecimalNumber::Load(in.image.At(left));
  const DecimalNumber b = DecimalNumber::Load(in.image.At(right));
  handler(a, b);
  a.Store(in.image.At(left));
  in.expr.stackPointer = static_cast<platform::Position>(in.expr.stackPointer + kSlot);
}

// Applies a function to the number on top, in place.
inline void ApplyFunction(Interpreter& in, FunctionHandler handler) {
  std::uint8_t* top = in.image.At(machine::StackTop(in));
  DecimalNumber x = DecimalNumber::Load(top);
  handler(in, x);
  x.Store(top);
}

}  // namespace tarn::expr
