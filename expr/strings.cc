// String expressions on the ControlStack, assignment and comparison.
//
// A string of length L pushed on the stack occupies sp+1 .. sp+L with its
// first character at sp+L.  Operands joined by "+" are pushed one after the
// other, so the joined string lies in one piece, first character highest.
#include "expr/strings.h"

#include <algorithm>

#include "expr/operands.h"
#include "expr/records.h"
#include "expr/string_functions.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::expr {

using platform::Position;

using machine::RaiseError;
namespace err = machine::err;
namespace tok = machine::tok;

void PushStringChars(Interpreter& in, const std::uint8_t* chars, std::uint16_t length) {
  std::uint8_t* top = in.image.At(machine::PushBytes(in, length)) + length - 1;
  for (std::uint16_t k = 0; k < length; ++k) top[-k] = chars[k];
}

namespace {

// The length of the text from p up to `delimiter`; a CR first is error 42.
std::uint16_t LengthTo(Interpreter& in, Position p, std::uint8_t delimiter) {
  const std::uint8_t* text = in.image.At(p);
  const std::uint32_t limit = platform::DataImage::BytesFrom(p);
  for (std::uint32_t n = 0; n < limit; ++n) {
    if (text[n] == delimiter) return static_cast<std::uint16_t>(n);
    if (text[n] == machine::kCarriageReturn) break;
  }
  RaiseError(err::kSyntax);
}

// The characters from the TextPointer up to `delimiter`, pushed; the
// TextPointer is left on the delimiter.
std::uint16_t PushTextTo(Interpreter& in, std::uint8_t delimiter) {
  const Position start = in.exec.textPointer;
  const std::uint16_t length = LengthTo(in, start, delimiter);
  PushStringChars(in, in.image.At(start), length);
  in.exec.textPointer = static_cast<Position>(start + length);
  return length;
}

// Whether a string operand, or a function name kept as letters, starts at
// the TextPointer.
bool StartsStringOperand(Interpreter& in) {
  switch (in.image.Byte(in.exec.textPointer)) {
    case machine::kQuote:
    case tok::kChr:
    case tok::kInput:
    case tok::kStr:
    case tok::kInfo:
    case tok::kFn:
      return true;
    default:
      return NameWithParenthesis(in);
  }
}

std::uint16_t ReadStringOperand(Interpreter& in) {
  const std::uint8_t b = in.image.Byte(in.exec.textPointer);
  switch (b) {
    case machine::kQuote: {
      ++in.exec.textPointer;
      const std::uint16_t length = PushTextTo(in, machine::kQuote);
      ++in.exec.textPointer;
      return length;
    }
    case tok::kChr:
      return ChrOperand(in);
    case tok::kInput:
      return InputOperand(in);
    case tok::kStr:
      return StrOperand(in);
    case tok::kInfo:
      return InfoOperand(in);
    case tok::kFn:
      return CallFunctionOperand(in, kind::kStringFunction);
    default:
      break;
  }
  TextName name;
  if (!ReadTextName(in, name)) RaiseError(err::kSyntax);
  if (!name.isString) RaiseError(err::kNumericForString);
  VariableRef ref;
  StringReference(in, name, ref);
  PushStringChars(in, in.image.At(ref.chars), ref.length);
  return ref.length;
}

}  // namespace

namespace {

// The operands joined by "+"; the TextPointer is left after the last one.
std::uint16_t ReadOperands(Interpreter& in) {
  std::uint32_t total = 0;
  do {
    total += ReadStringOperand(in);
  } while (machine::SkipIfChar(in, tok::kPlus));
  return static_cast<std::uint16_t>(total);
}

}  // namespace

std::uint16_t EvaluateString(Interpreter& in) {
  const std::uint16_t length = ReadOperands(in);
  // Another operand straight after the last one (CHR(65)CHR(66)) is error
  // 42 here, before the statement prints or assigns the value.
  if (StartsStringOperand(in)) RaiseError(err::kSyntax);
  return length;
}

std::uint16_t EvaluateStringThen(Interpreter& in, std::uint8_t separator) {
  const std::uint16_t length = ReadOperands(in);
  machine::ExpectChar(in, separator);
  return length;
}

std::uint16_t EvaluateStringItem(Interpreter& in, std::uint8_t delimiter) {
  if (delimiter != machine::kQuote) return PushTextTo(in, delimiter);
  machine::SkipIfChar(in, machine::kQuote);
  const std::uint16_t length = PushTextTo(in, machine::kQuote);
  ++in.exec.textPointer;
  return length;
}

bool StartsStringExpression(Interpreter& in) {
  Position p = in.exec.textPointer;
  switch (in.image.Byte(p)) {
    case machine::kQuote:
    case tok::kChr:
    case tok::kStr:
    case tok::kInfo:
    case tok::kInput:
      return true;
    case tok::kFn:
      ++p;
      break;
    default:
      break;
  }
  if (!IsLetter(in.image.Byte(p))) return false;
  do ++p;
  while (IsNameChar(in.image.Byte(p)));
  return in.image.Byte(p) == '$';
}

void PopString(Interpreter& in, std::uint16_t length) {
  machine::PopBytes(in, length);
}

void StoreStackString(Interpreter& in, std::uint16_t length, Position chars, Position lengthField,
                      std::uint16_t room, bool keepLength) {
  const std::uint16_t count = std::min(length, room);
  if (!keepLength) in.image.SetWord(lengthField, count);
  const std::uint8_t* first = in.image.At(StackStringChar(in, length, 0));
  std::uint8_t* dest = in.image.At(chars);
  for (std::uint16_t k = 0; k < count; ++k) dest[k] = first[-k];
}

void AssignString(Interpreter& in, Position chars, Position lengthField, std::uint16_t room,
                  bool keepLength) {
  const std::uint16_t length = EvaluateString(in);
  StoreStackString(in, length, chars, lengthField, room, keepLength);
  PopString(in, length);
}

int CompareStrings(Interpreter& in, std::uint16_t leftLength, std::uint16_t rightLength) {
  const std::uint8_t* right = in.image.At(StackStringChar(in, rightLength, 0));
  const std::uint8_t* left = right + leftLength;
  const std::uint16_t common = std::min(leftLength, rightLength);
  for (std::uint16_t k = 0; k < common; ++k) {
    if (left[-k] != right[-k]) return left[-k] < right[-k] ? -1 : 1;
  }
  return leftLength == rightLength ? 0 : (leftLength < rightLength ? -1 : 1);
}

}  // namespace tarn::expr
