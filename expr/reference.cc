// Reading a variable reference: simple variables, array elements and
// substrings.
//
//   A            the number, created as 0
//   A(i,j,...)   the element, the array created as A(10) on first use;
//                each subscript 1..its dimension (error 34), "," between
//                them and ")" after the last (error 46)
//   A$           the whole string, created with maximum 10
//   A$(i)        characters i..length      1 <= i <= length      (error 34)
//   A$(i,j)      characters i..j           1 <= i <= j <= length (error 34)
//
// A name in the stored program resolves to the same record every time it is
// read, until something changes the text or the area (see run_caches.h):
// the record found the first time is remembered under the name's text
// position, and later reads step over the name and go straight to it.  The
// subscripts and substring bounds are read afresh every time.
#include "expr/evaluator.h"
#include "expr/records.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "machine/width.h"

namespace tarn::expr {

using platform::Position;

using machine::RaiseError;
namespace err = machine::err;
namespace tok = machine::tok;

namespace {

Position DefaultArray(Interpreter& in, const TextName& name) {
  constexpr std::uint16_t kElementBytes = kDefaultArraySize * machine::kNumberBytes;
  const Found f = FindOrCreateRecord(in, name.letter, TailBytes(in, name), name.tailLength,
                                     kind::kArray, 6u + kElementBytes);
  if (f.created) {
    in.image.SetWord(f.data, kElementBytes);
    in.image.SetWord(static_cast<Position>(f.data + 2), kDefaultArraySize);
  }
  return f.data;
}

// The TextPointer is after the "(": reads the subscripts and the ")".
Position ArrayElement(Interpreter& in, Position array) {
  Position dimension = static_cast<Position>(array + 2);
  std::uint32_t index = 0;
  for (;;) {
    const std::uint16_t size = in.image.Word(dimension);
    const std::uint16_t subscript = EvaluateWord(in);
    if (subscript == 0 || subscript > size) RaiseError(err::kIntegerRange);
    index = index * size + (subscript - 1u);
    if (index > 0xFFFF) RaiseError(err::kIntegerRange);
    dimension = static_cast<Position>(dimension + 2);
    if (in.image.Word(dimension) == 0) break;
    machine::ExpectChar(in, ',');
  }
  machine::ExpectCloseParen(in);
  const Position first = static_cast<Position>(dimension + 2);
  return static_cast<Position>(first + index * machine::kNumberBytes);
}

// The record remembered for the name at the TextPointer, or null.
inline const machine::CachedName* Remembered(Interpreter& in) {
  const Position at = in.exec.textPointer;
  const machine::CachedName& e = in.caches.NameSlot(at);
  if (e.generation != in.caches.generation || e.name != at) return nullptr;
  return &e;
}

void Remember(Interpreter& in, const TextName& name, Position after, Position data,
              std::uint8_t kind) {
  const Position at = static_cast<Position>(name.tail - 1);
  if (!in.InStoredProgram(at)) return;
  in.caches.NameSlot(at) = {in.caches.generation, at, after, data, kind};
}

std::uint16_t SubstringBound(Interpreter& in, Position lengthField) {
  const std::uint16_t bound = EvaluateWord(in);
  if (bound == 0 || bound > in.image.Word(lengthField)) RaiseError(err::kIntegerRange);
  return bound;
}

}  // namespace

Position NumericReference(Interpreter& in, const TextName& name) {
  const Position after = in.exec.textPointer;
  if (in.image.Byte(after) == tok::kOpenParen) {
    const Position array = DefaultArray(in, name);
    Remember(in, name, after, array, kind::kArray);
    ++in.exec.textPointer;
    return ArrayElement(in, array);
  }
  const Position data = FindOrCreateRecord(in, name.letter, TailBytes(in, name), name.tailLength,
                                           kind::kNumeric, machine::kNumberBytes)
                            .data;
  Remember(in, name, after, data, kind::kNumeric);
  return data;
}

namespace {

// The rest of a string reference after its name: the whole string or a substring.
void StringReferenceTo(Interpreter& in, Position data, VariableRef& ref) {
  const Position lengthField = static_cast<Position>(data + 2);
  const Position chars = static_cast<Position>(data + 4);
  ref.present = true;
  ref.isString = true;
  ref.lengthField = lengthField;
  if (!machine::SkipIfChar(in, tok::kOpenParen)) {
    ref.chars = chars;
    ref.length = in.image.Word(lengthField);
    ref.room = in.image.Word(data);
    return;
  }
  const std::uint16_t first = SubstringBound(in, lengthField);
  std::uint16_t last = in.image.Word(lengthField);
  if (machine::SkipIfComma(in)) last = SubstringBound(in, lengthField);
  machine::ExpectCloseParen(in);
  if (last < first) RaiseError(err::kIntegerRange);
  ref.chars = static_cast<Position>(chars + first - 1);
  ref.length = static_cast<std::uint16_t>(last - first + 1);
  ref.room = ref.length;
  ref.substring = true;
}

}  // namespace

void StringReference(Interpreter& in, const TextName& name, VariableRef& ref) {
  const Position data = StringVariable(in, name);
  Remember(in, name, in.exec.textPointer, data, kind::kString);
  StringReferenceTo(in, data, ref);
}

Position RememberedElement(Interpreter& in, Position array) {
  ++in.exec.textPointer;
  return ArrayElement(in, array);
}

Position ReferenceNumber(Interpreter& in) {
  if (const machine::CachedName* e = Remembered(in)) {
    in.exec.textPointer = e->after;
    if (e->kind == kind::kNumeric) return e->data;
    if (e->kind == kind::kString) RaiseError(err::kTypeMismatch);
    ++in.exec.textPointer;
    return ArrayElement(in, e->data);
  }
  TextName name;
  ReadTextName(in, name);
  if (name.isString) RaiseError(err::kTypeMismatch);
  return NumericReference(in, name);
}

VariableRef ReferenceVariable(Interpreter& in) {
  if (const machine::CachedName* e = Remembered(in)) {
    in.exec.textPointer = e->after;
    if (e->kind == kind::kNumeric) return {.present = true, .number = e->data};
    VariableRef ref;
    if (e->kind == kind::kString) {
      StringReferenceTo(in, e->data, ref);
      return ref;
    }
    ++in.exec.textPointer;
    return {.present = true, .number = ArrayElement(in, e->data)};
  }
  TextName name;
  if (!ReadTextName(in, name)) return {};
  if (name.isString) {
    VariableRef ref;
    StringReference(in, name, ref);
    return ref;
  }
  return {.present = true, .number = NumericReference(in, name)};
}

}  // namespace tarn::expr
