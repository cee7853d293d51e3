// READ, DATA, RESTORE and REM, and the DATA position they share.
//
// dataPosition is either just before a program line (the CR that ends the
// line before it, or the CR just before the program text) or on the
// character after the last item read.  Only a comma there continues the
// same DATA statement: after anything else the next READ goes on with the
// next DATA statement, so "DATA 12X,5" never yields the 5.
#include "exec/data.h"

#include "exec/run_loop.h"
#include "exec/statement_scan.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::exec {

using platform::Position;

using machine::PeekChar;
using machine::PushBytes;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::SkipIfComma;
namespace err = machine::err;
using machine::kCarriageReturn;
using machine::kQuote;
namespace tok = machine::tok;

namespace {

// The start of the program's DATA: the CR just before the first line.
Position DataStart(const Interpreter& in) {
  return static_cast<Position>(in.ProgramStart() - 1);
}

// Where the next DATA item begins, or 0 when no DATA statement is left.
// The TextPointer and statementTerminator of the running statement are
// kept: the search steps through other lines with them.
Position FindDataItem(Interpreter& in) {
  Position p = in.exec.dataPosition;
  // A program edit or NEW can leave the position outside the program text;
  // the search then starts from the beginning rather than in stale bytes.
  if (p < DataStart(in) || p >= in.ProgramEnd()) p = DataStart(in);
  if (in.image.Byte(p) == ',') return static_cast<Position>(p + 1);
  const Position text = in.exec.textPointer;
  const std::uint8_t terminator = in.exec.statementTerminator;
  in.exec.textPointer = p;
  in.exec.statementTerminator = kCarriageReturn;
  const bool found = FindStatement(in, tok::kData, tok::kData) != 0;
  const Position item = in.exec.textPointer;
  in.exec.textPointer = text;
  in.exec.statementTerminator = terminator;
  return found ? item : 0;
}

// Bytes from p up to and including the CR that ends its line.
std::size_t LengthToLineEnd(const Interpreter& in, Position p) {
  std::size_t n = 1;
  while (in.image.Byte(static_cast<Position>(p + n - 1)) != kCarriageReturn) ++n;
  return n;
}

// A numeric item at p into the variable; the position after it (trailing
// blanks included).  Error 79 when no number starts there.
Position ReadNumberItem(Interpreter& in, Position p, Position target) {
  const number::ParseResult r = number::ParseNumber(in.image.At(p), LengthToLineEnd(in, p));
  if (!r.ok) RaiseError(err::kBadDataItem);
  r.value.Store(in.image.At(target));
  return static_cast<Position>(p + r.consumed - 1);
}

// A quoted item at p into the string reference; the position after its
// closing quote.  Error 42 without the quotes.
Position ReadStringItem(Interpreter& in, Position p, const expr::VariableRef& target) {
  if (in.image.Byte(p) != kQuote) RaiseError(err::kSyntax);
  const Position first = static_cast<Position>(p + 1);
  Position close = first;
  for (std::uint8_t c; (c = in.image.Byte(close)) != kQuote; ++close) {
    if (c == kCarriageReturn) RaiseError(err::kSyntax);
  }
  const auto length = static_cast<std::uint16_t>(close - first);
  PushTextString(in, first, length);
  expr::StoreStackString(in, length, target.chars, target.lengthField, target.room,
                         target.substring);
  expr::PopString(in, length);
  return static_cast<Position>(close + 1);
}

}  // namespace

void PushTextString(Interpreter& in, Position from, std::uint16_t length) {
  const Position base = PushBytes(in, length);
  // The first character goes to the highest address.
  for (std::uint16_t k = 0; k < length; ++k) {
    in.image.SetByte(static_cast<Position>(base + length - 1 - k),
                     in.image.Byte(static_cast<Position>(from + k)));
  }
}

// READ variable {, variable}   |   READ # ... (data files)
void ReadStatement(Interpreter& in) {
  if (PeekChar(in) == '#') {
    in.up.readFileStatement(in);
    return;
  }
  do {
    const expr::VariableRef target = expr::ReferenceVariable(in);
    if (!target.present) RaiseError(err::kSyntax);
    const Position item = FindDataItem(in);
    if (item == 0) RaiseError(err::kNoData);
    in.exec.dataPosition = target.isString ? ReadStringItem(in, item, target)
                                           : ReadNumberItem(in, item, target.number);
  } while (SkipIfComma(in));
}

// DATA item {, item}: only READ looks at it.
void DataStatement(Interpreter& in) {
  RequireProgramMode(in);
  SkipStatement(in);
}

// REM text: the whole rest of the line, ":" included.
void RemStatement(Interpreter& in) {
  SkipRestOfStatement(in, /*inRemark=*/true);
}

// RESTORE [line]
void RestoreStatement(Interpreter& in) {
  if (const auto n = program::ReadLineReference(in)) {
    RestoreToLine(in, *n);
  } else {
    in.exec.dataPosition = DataStart(in);
  }
}

void RestoreToLine(Interpreter& in, std::uint16_t n) {
  // The CR before the line, so that its own DATA statements come first.
  in.exec.dataPosition = static_cast<Position>(program::FindExactLine(in, n) - 1);
}

int NextDataItemKind(Interpreter& in) {
  const Position item = FindDataItem(in);
  if (item == 0) return 3;
  return in.image.Byte(item) == kQuote ? 2 : 1;
}

}  // namespace tarn::exec
