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

std::uint16_t SubstringBound(Interpreter& in, Position lengthField) {
  const std::uint16_t bound = EvaluateWord(in);
  if (bound == 0 || bound > in.image.Word(lengthField)) RaiseError(err::kIntegerRange);
  return bound;
}

}  // namespace

Position NumericReference(Interpreter& in, const TextName& name) {
  if (in.image.Byte(in.exec.textPointer) == tok::kOpenParen) {
    const Position array = DefaultArray(in, name);
    ++in.exec.textPointer;
    return ArrayElement(in, array);
  }
  return FindOrCreateRecord(in, name.letter, TailBytes(in, name), name.tailLength, kind::kNumeric,
                            machine::kNumberBytes)
      .data;
}

void StringReference(Interpreter& in, const TextName& name, VariableRef& ref) {
  const Position data = StringVariable(in, name);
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

namespace {

VariableRef StringVariableRef(Interpreter& in, const TextName& name) {
  VariableRef ref;
  StringReference(in, name, ref);
  return ref;
}

}  // namespace

VariableRef ReferenceVariable(Interpreter& in) {
  TextName name;
  if (!ReadTextName(in, name)) return {};
  if (name.isString) return StringVariableRef(in, name);
  return {.present = true, .number = NumericReference(in, name)};
}

}  // namespace tarn::expr
