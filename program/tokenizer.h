// The tokenizer: typed text to the stored form.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/interpreter.h"
#include "machine/text.h"

namespace tarn::program {

using machine::Interpreter;
using platform::Position;

// Tokenises the CR-ended text in lineBuffer into LineRecord (length byte,
// 16-bit line number, tokens, CR).  Returns whether the line had a number.
// Errors 31 and 34.
bool Tokenize(Interpreter& in);
// At the TextPointer: skip blanks; decimal digits (blanks between them
// skipped) as a 16-bit value, error 34 above 65535; nullopt and the
// TextPointer unchanged when no digit is there.
std::optional<std::uint16_t> ParseLineNumber(Interpreter& in);
// A LineReferenceMarker and its 16-bit number at the TextPointer, or nullopt.
inline std::optional<std::uint16_t> ReadLineReference(Interpreter& in) {
  const Position p = in.exec.textPointer;
  if (in.image.Byte(p) != machine::tok::kLineReference) return std::nullopt;
  in.exec.textPointer = static_cast<Position>(p + 3);
  return in.image.Word(static_cast<Position>(p + 1));
}

}  // namespace tarn::program
