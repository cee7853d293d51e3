// The VariableArea: 26 chain heads, then the variable records.
//
//   VariableRecord:  name length (1 byte: characters after the first letter + 1)
//                    the characters after the first letter
//                    kind (1 byte, below)
//                    link (16 bits: offset from the chain heads of the next
//                          record of the same letter; 0 = end)
//                    data:
//                      numeric    one DecimalNumber
//                      string     maximum (16), length (16), maximum bytes
//                      array      element bytes (16), d1..dk (16 each), 0 (16),
//                                 the elements, last subscript fastest
//                      function   text position after the DEF's "(" (16)
#pragma once

#include <cstdint>
#include <span>

#include "machine/interpreter.h"

namespace tarn::expr {

using machine::Interpreter;
using platform::Position;

namespace kind {
inline constexpr std::uint8_t kNumeric = 0x00, kString = 0x10, kNumericFunction = 0x20;
inline constexpr std::uint8_t kStringFunction = 0x30, kArray = 0x40;
}  // namespace kind

inline constexpr int kChainHeadBytes = 52;
// Characters of a name that count after the first letter.  A longer name is
// read to its end, but only these characters distinguish it.
inline constexpr int kMaxNameTail = 127;
inline constexpr std::uint16_t kDefaultStringLength = 10;
inline constexpr std::uint16_t kDefaultArraySize = 10;

// A name as read from the text: first letter, the rest, and whether "$" follows.
struct VariableName {
  std::uint8_t letter = 0;
  std::uint8_t tailLength = 0;
  std::uint8_t tail[kMaxNameTail] = {};
  bool isString = false;
};

struct Found {
  Position data;  // first data byte of the record
  bool created;
};

struct VariableRef {
  bool present = false;  // a variable name was there
  bool isString = false;
  Position number = 0;       // numeric: the DecimalNumber's position
  Position chars = 0;        // string: first character of the reference
  std::uint16_t length = 0;  // string: current length of the reference
  std::uint16_t room = 0;    // string: room for an assignment into it
  Position lengthField = 0;  // string: the variable's current-length field
  bool substring = false;
};

// Reads a name at the TextPointer (letters and digits after a letter, then an
// optional "$"); false, TextPointer unchanged, when no letter is there.
bool ReadVariableName(Interpreter& in, VariableName& name);
// Finds the record of (name, kind) or creates it without data (see above).
Found FindOrCreateVariable(Interpreter& in, const VariableName& name, std::uint8_t kind);
// Finds without creating; 0 when absent.
Position FindVariable(Interpreter& in, const VariableName& name, std::uint8_t kind);
// n zero bytes at the end of the area (error 9); returns their position.
Position AllocateVariableBytes(Interpreter& in, std::uint32_t n);
// Reads a variable reference at the TextPointer, creating it with default
// sizes when absent (strings of 10, arrays of 10).
VariableRef ReferenceVariable(Interpreter& in);
// ReferenceVariable for a remembered array: the element whose subscripts
// follow the name (the TextPointer on the "(").
Position RememberedElement(Interpreter& in, Position array);
// The quick form for the statements that run most (LET, FOR, NEXT): when
// the name at the TextPointer is a numeric variable or array that an earlier
// reading of this text position resolved (see run_caches.h), the position
// of the number the reference denotes, read as ReferenceVariable reads it;
// else 0, nothing read.
inline Position RememberedNumber(Interpreter& in) {
  const Position at = in.exec.textPointer;
  const machine::CachedName& e = in.caches.NameSlot(at);
  if (e.generation != in.caches.generation || e.name != at) return 0;
  if (e.kind == kind::kNumeric) {
    in.exec.textPointer = e.after;
    return e.data;
  }
  if (e.kind != kind::kArray) return 0;
  in.exec.textPointer = e.after;
  return RememberedElement(in, e.data);
}
// An empty 52-byte chain-head table right after the program; ComBoundary at its end.
void ResetVariableArea(Interpreter& in);
// Removes the record the current statement created (error undo).
void UndoVariableCreation(Interpreter& in);
// CHAIN: cuts every chain at the first record at or above ComBoundary.
void CutChainsAtComBoundary(Interpreter& in);
// Creates a string variable of `capacity` or an array of `bounds` (DIM, COM).
void CreateString(Interpreter& in, const VariableName& name, std::uint16_t capacity);
void CreateArray(Interpreter& in, const VariableName& name, std::span<const std::uint16_t> bounds);

}  // namespace tarn::expr
