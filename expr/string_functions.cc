/*
 * Turns a numeric argument into a string result on the ControlStack. Each operand reads its token,
 * argument and ")" first and pushes its characters afterwards. The count it returns tells the
 * caller how many bytes the string takes there, and 0 means that nothing was pushed. Besides the
 * argument, results draw on interpreter state: the current print format, the last error message,
 * the clock and the last typed key.
 */
#include "expr/string_functions.h"

#include "console/keyboard.h"
#include "expr/evaluator.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"

namespace tarn::expr {

using machine::RaiseError;
using platform::Position;
namespace err = machine::err;

namespace {

// Skips the function's token and "(", evaluates the numeric argument and
// takes the ")".
machine::DecimalNumber NumberArgument(Interpreter& in) {
  ++in.exec.textPointer;
  machine::ExpectOpenParen(in);
  const machine::DecimalNumber x = EvaluateNumber(in);
  machine::ExpectCloseParen(in);
  return x;
}

std::uint16_t WordArgument(Interpreter& in) {
  return number::DecimalToWord(NumberArgument(in));
}

// Keeps the last two digits, so 1987 gives "87" and 7 gives "07"; a negative value gives "00". No
// terminator is written.
void TwoDigits(int value, char* out) {
  const int v = value < 0 ? 0 : value % 100;
  out[0] = static_cast<char>('0' + v / 10);
  out[1] = static_cast<char>('0' + v % 10);
}

// Length of the text at p up to `end`, at most `limit` characters.
std::uint16_t TextLength(const Interpreter& in, Position p, std::uint8_t end, std::uint16_t limit) {
  // The end character is not counted; when it is missing, the result is the limit.
  std::uint16_t n = 0;
  while (n < limit && in.image.Byte(static_cast<Position>(p + n)) != end) ++n;
  return n;
}

std::uint16_t PushText(Interpreter& in, const char* text, int length) {
  PushStringChars(in, reinterpret_cast<const std::uint8_t*>(text),
                  static_cast<std::uint16_t>(length));
  return static_cast<std::uint16_t>(length);
}

// INFO(0): the message of the last error, then the report template.
std::uint16_t PushLastErrorReport(Interpreter& in) {
  const Position message = in.exec.lastErrorMessage;
  // With no error recorded the result is the empty string.
  if (message == 0) return 0;
  // Message texts end with a double quote, the template with a CR.  The
  // limits only guard against a damaged configuration block.
  const std::uint16_t messageLength = TextLength(in, message, machine::kQuote, 1024);
  const std::uint16_t templateLength =
      TextLength(in, machine::kReportTemplate, machine::kCarriageReturn, 22);
  const std::uint16_t total = static_cast<std::uint16_t>(messageLength + templateLength);
  // Strings lie with their first character at the highest address, so filling starts at the last
  // byte of the block and runs down: with 3 bytes at 100, the characters go to 102, 101 and 100.
  std::uint8_t* top = in.image.At(machine::PushBytes(in, total)) + total - 1;
  for (std::uint16_t k = 0; k < messageLength; ++k) {
    *top-- = in.image.Byte(static_cast<Position>(message + k));
  }
  for (std::uint16_t k = 0; k < templateLength; ++k) {
    *top-- = in.image.Byte(static_cast<Position>(machine::kReportTemplate + k));
  }
  return total;
}

platform::DateTime Now(Interpreter& in) {
  // Without a clock device a default DateTime is formatted, so the text keeps its full length.
  return in.devices.clock != nullptr ? in.devices.clock->Now() : platform::DateTime{};
}

}  // namespace

void FormatInfoDate(const platform::DateTime& t, char (&out)[8]) {
  TwoDigits(t.month, out);
  out[2] = '/';
  TwoDigits(t.day, out + 3);
  out[5] = '/';
  TwoDigits(t.year, out + 6);
}

void FormatInfoTime(const platform::DateTime& t, char (&out)[11]) {
  TwoDigits(t.hour, out);
  out[2] = ':';
  TwoDigits(t.minute, out + 3);
  out[5] = ':';
  TwoDigits(t.second, out + 6);
  out[8] = '.';
  TwoDigits(t.hundredths, out + 9);
}

std::uint16_t ChrOperand(Interpreter& in) {
  // Only the low byte counts: 321 gives 65, the letter A.
  const char c = static_cast<char>(WordArgument(in) & 0xFF);
  return PushText(in, &c, 1);
}

std::uint16_t StrOperand(Interpreter& in) {
  const machine::DecimalNumber x = NumberArgument(in);
  char text[32];
  const int length = number::FormatNumber(x, in.expr.currentFormat, text);
  int first = 0;
  // Other formats keep their leading blanks, which belong to the field; in free format " 5" is
  // pushed as "5".
  if (in.expr.currentFormat.kind == machine::kFreeFormat) {
    while (first < length && text[first] == ' ') ++first;
  }
  return PushText(in, text + first, length - first);
}

std::uint16_t InfoOperand(Interpreter& in) {
  switch (WordArgument(in)) {
    case 0:
      return PushLastErrorReport(in);
    case 1: {
      char text[8];
      FormatInfoDate(Now(in), text);
      return PushText(in, text, 8);
    }
    case 2: {
      char text[11];
      FormatInfoTime(Now(in), text);
      return PushText(in, text, 11);
    }
    default:
      RaiseError(err::kInfoArgument);
  }
}

std::uint16_t InputOperand(Interpreter& in) {
  // The value is not used, but reading it moves the TextPointer past the ")".
  NumberArgument(in);
  // Negative stands for no key, so a key code of 0 would still give one character.
  int key = -1;
  // In a running program a remembered key comes before the keyboard, and it stays set here. Direct
  // mode ignores it. ReadKey is called only once KeyReady reports a key.
  if (!in.exec.directMode && in.con.lastTypedKey != 0) {
    key = in.con.lastTypedKey;
  } else if (console::KeyReady(in)) {
    key = console::ReadKey(in);
  }
  if (key < 0) return 0;
  const char c = static_cast<char>(key);
  return PushText(in, &c, 1);
}

}  // namespace tarn::expr
