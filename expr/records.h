// The record layer under variables.h, shared by the variable reader, the
// string reader and the evaluator: lookups on a name tail given as bytes
// (a name buffer or the program text itself), and creation of a record
// together with its data in one allocation.
#pragma once

#include <cstdint>

#include "expr/variables.h"
#include "machine/text.h"

namespace tarn::expr {

using platform::Position;

// A name found in the text at the TextPointer, kept where it stands: the
// characters after the first letter begin at `tail`.  Only the first
// kMaxNameTail of them count (longer names are cut there).
struct TextName {
  std::uint8_t letter = 0;
  std::uint8_t tailLength = 0;
  Position tail = 0;
  bool isString = false;
};

inline bool IsLetter(std::uint8_t c) {
  return c >= 'A' && c <= 'Z';
}
inline bool IsNameChar(std::uint8_t c) {
  return IsLetter(c) || (c >= '0' && c <= '9');
}
// Whether the text at the TextPointer is a name kept as letters with a "("
// after it: a function name the tokenizer did not set off (ABS(1)SIN(1)),
// which cannot continue an expression that already has its operand.
inline bool NameWithParenthesis(Interpreter& in) {
  Position p = in.exec.textPointer;
  if (!IsLetter(in.image.Byte(p))) return false;
  while (IsNameChar(in.image.Byte(p))) ++p;
  return in.image.Byte(p) == machine::tok::kOpenParen;
}

// Reads a name at the TextPointer without copying it; false, TextPointer
// unchanged, when no letter is there.  The "$" of a string name is taken.
bool ReadTextName(Interpreter& in, TextName& name);

// The record's data position, or 0 when there is no record of that name and kind.
Position FindRecord(Interpreter& in, std::uint8_t letter, const std::uint8_t* tail,
                    std::uint8_t tailLength, std::uint8_t kind);
// Finds the record, or creates it with `dataBytes` zero bytes of data.  The
// record and its data are allocated together before the chain is linked to
// it, so a failed allocation (error 9) leaves the area as it was.
Found FindOrCreateRecord(Interpreter& in, std::uint8_t letter, const std::uint8_t* tail,
                         std::uint8_t tailLength, std::uint8_t kind, std::uint32_t dataBytes);

inline const std::uint8_t* TailBytes(Interpreter& in, const TextName& name) {
  return in.image.At(name.tail);
}

// Data sizes of the records created on first use.
inline constexpr std::uint32_t StringDataBytes(std::uint16_t capacity) {
  return 4u + capacity;
}

// A string variable found or made with the default capacity; the data position.
Position StringVariable(Interpreter& in, const TextName& name);

// The rest of a reference after its name (see reference.cc): the position
// of a numeric variable's or element's number, or the string reference.
Position NumericReference(Interpreter& in, const TextName& name);
// A numeric reference read from its name at the TextPointer (a letter must
// be there); error 35 for a string name.
Position ReferenceNumber(Interpreter& in);
void StringReference(Interpreter& in, const TextName& name, VariableRef& ref);

}  // namespace tarn::expr
