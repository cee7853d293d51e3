// INPUT: a prompt, a typed line, and the values split out of it.
//
// How a typed line is split, as cases (the reading position starts at the
// first character of the line):
//
//   variable   value taken                         terminator
//   numeric    a number after any blanks           the character after it
//              (none there: bad input)             and its trailing blanks
//   string     the whole rest of the line,         CR
//              blanks, quotes and commas included
//
//   terminator  another variable follows           it was the last one
//   ,           go on after the comma              bad input
//   CR          "??", a new line is read           done
//   other       bad input                          bad input
//
// Bad input prints message 116 and runs the whole statement again, prompt
// included; with an ERRSET trap armed it is error 15 instead.
#include "exec/input.h"

#include "console/keyboard.h"
#include "console/output.h"
#include "exec/data.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/data_layout.h"
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"

namespace tarn::exec {

using platform::Position;

using machine::ExpectChar;
using machine::ExpectCloseParen;
using machine::NextChar;
using machine::PeekChar;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::SkipIfChar;
using machine::SkipIfComma;
namespace err = machine::err;
using machine::kCarriageReturn;
using machine::kQuote;
namespace msg = machine::msg;
namespace tok = machine::tok;

namespace {

// Longest line INPUT may ask for with its length option (exclusive).
constexpr std::uint16_t kMaxInputLength = 236;

struct InputLimits {
  std::uint8_t maxLength = 0;
  bool raw = false;
  std::uint16_t timeLimit = 0;
};

// (n, t): at most |n| characters, raw keys when n is negative, at most t
// time units.  Only in a program (error 8).
InputLimits ReadOptions(Interpreter& in) {
  RequireProgramMode(in);
  NextChar(in);
  const number::SignedWord length = expr::EvaluateSignedWord(in);
  if (length.magnitude >= kMaxInputLength) RaiseError(err::kIntegerRange);
  ExpectChar(in, ',');
  const std::uint16_t time = expr::EvaluateWord(in);
  ExpectCloseParen(in);
  return {static_cast<std::uint8_t>(length.magnitude), length.negative, time};
}

// "text", written with the backslash escapes and followed by a comma; or,
// without a literal, the question mark.
void Prompt(Interpreter& in) {
  if (!SkipIfChar(in, kQuote)) {
    console::PutChar(in, '?');
    return;
  }
  for (;;) {
    const std::uint8_t c = PeekChar(in);
    if (c == kCarriageReturn) RaiseError(err::kPromptNotClosed);
    NextChar(in);
    if (c == kQuote) break;
    console::PutEscapedChar(in, c);
  }
  console::PollKeyboard(in);
  ExpectChar(in, ',');
}

void ReadAnswerLine(Interpreter& in, bool sameLine) {
  console::ReadLine(in);
  if (!sameLine) console::NewLine(in);
}

std::size_t LengthToLineEnd(const Interpreter& in, Position p) {
  std::size_t n = 1;
  while (in.image.Byte(static_cast<Position>(p + n - 1)) != kCarriageReturn) ++n;
  return n;
}

// Stores the value at r into the target; the position of its terminator,
// or 0 when no number is there for a numeric target.
Position TakeValue(Interpreter& in, Position r, const expr::VariableRef& target) {
  if (target.isString) {
    Position end = r;
    while (in.image.Byte(end) != kCarriageReturn) ++end;
    const auto length = static_cast<std::uint16_t>(end - r);
    PushTextString(in, r, length);
    expr::StoreStackString(in, length, target.chars, target.lengthField, target.room,
                           target.substring);
    expr::PopString(in, length);
    return end;
  }
  const number::ParseResult value = number::ParseNumber(in.image.At(r), LengthToLineEnd(in, r));
  if (!value.ok) return 0;
  value.value.Store(in.image.At(target.number));
  return static_cast<Position>(r + value.consumed - 1);
}

// Reads the answer into the variables of the list; false for bad input.
bool ReadAnswers(Interpreter& in, bool sameLine) {
  ReadAnswerLine(in, sameLine);
  Position r = machine::kLineBuffer;
  for (;;) {
    const expr::VariableRef target = expr::ReferenceVariable(in);
    if (!target.present) RaiseError(err::kSyntax);
    r = TakeValue(in, r, target);
    if (r == 0) return false;
    const std::uint8_t terminator = in.image.Byte(r);
    if (!SkipIfComma(in)) return terminator == kCarriageReturn;
    if (terminator == ',') {
      ++r;
    } else if (terminator == kCarriageReturn) {
      console::PutText(in, "??");
      ReadAnswerLine(in, sameLine);
      r = machine::kLineBuffer;
    } else {
      return false;
    }
  }
}

}  // namespace

// INPUT [,] [(n, t)] ["prompt",] variable {, variable}
void InputStatement(Interpreter& in) {
  const Position start = in.exec.textPointer;
  for (;;) {
    in.exec.textPointer = start;
    // A leading comma keeps the cursor on the answer's line.
    const bool sameLine = SkipIfComma(in);
    InputLimits limits;
    if (PeekChar(in) == tok::kOpenParen) limits = ReadOptions(in);
    Prompt(in);
    // The limits take effect only once the statement is known to be well
    // formed, so that a faulty prompt cannot leave them to another input.
    in.con.inputMaxLength = limits.maxLength;
    in.con.inputRaw = limits.raw;
    in.con.inputTimeLimit = limits.timeLimit;
    if (ReadAnswers(in, sameLine)) return;
    if (in.exec.errorTrap != 0) RaiseError(err::kBadInputTrapped);
    if (!sameLine) console::NewLine(in);
    console::PrintMessage(in, msg::kInputReprompt);
  }
}

}  // namespace tarn::exec
