// Matrix operands of MAT and the inversion.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"
#include "machine/width.h"

namespace tarn::number {

using machine::kNumberBytes;

struct MatOperand {
  platform::Position data = 0;      // the record's data: the element-bytes word
  platform::Position elements = 0;  // the first element
  std::uint32_t byteCount = 0;      // rows x columns x size when redimensioned, else the allocation
  std::uint16_t rows = 0;
  std::uint16_t columns = 0;

  // Element (i, j), counted from 1.
  platform::Position Element(std::uint32_t i, std::uint32_t j) const {
    return static_cast<platform::Position>(elements + ((i - 1) * columns + (j - 1)) * kNumberBytes);
  }
  // Bytes of a work copy: the four words and the elements.
  std::uint32_t CopyBytes() const { return 8 + byteCount; }
};

// Copies the operand's dimension words, the 0 word and its elements into the
// free memory `offset` bytes above the end of the VariableArea (error 9 when
// the copy would reach the ControlStack); returns the copy as an operand.
MatOperand CopyToFreeMemory(machine::Interpreter& in, const MatOperand& m, std::uint32_t offset);

// A = inverse of B (n x n, checked by the caller).  B is worked on in a copy,
// so A may be B.  Errors 112 and 44 for singular matrices, 41 for a zero
// diagonal element at the end.
void InvertMatrix(machine::Interpreter& in, const MatOperand& b, const MatOperand& a);

}  // namespace tarn::number
