// PRINT and LPRINT, and the % format item they share with PRINT #.
//
// The rules of the item loop, as cases:
//
//   item or separator       what is written
//   string                  each character, after a NewLine when the column
//                           has reached printWidth (a long string breaks)
//   number                  its text under currentFormat, after a NewLine
//                           when it would end beyond printWidth (a number
//                           never breaks)
//   TAB(n)                  spaces up to column n (n above 255: error 80);
//                           nothing when the column is there already
//   ;                       nothing
//   ,                       spaces up to the next multiple of the zone width
//                           greater than the column (14 -> 28 with zones of 14)
//   end after ; or ,        no NewLine: the next output goes on in this line
//   end after an item       NewLine
//
// Zone spacing and TAB are not held to printWidth.
#include "exec/print.h"

#include "console/keyboard.h"
#include "console/output.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "machine/width.h"
#include "number/convert.h"

namespace tarn::exec {

using machine::AtStatementEnd;
using machine::ExpectCloseParen;
using machine::NextChar;
using machine::PeekChar;
using machine::RaiseError;
using machine::SkipIfChar;
using machine::SkipIfComma;
using machine::SkipThenOpenParen;
namespace err = machine::err;
using machine::kCarriageReturn;
namespace tok = machine::tok;

namespace {

void PutSpaces(Interpreter& in, int count) {
  for (int i = 0; i < count; ++i) console::PutChar(in, ' ');
}

// TAB(n), the TextPointer on the TAB token.
void Tab(Interpreter& in) {
  SkipThenOpenParen(in);
  const std::uint16_t column = expr::EvaluateWord(in);
  ExpectCloseParen(in);
  if (column > 255) RaiseError(err::kByteRange);
  if (in.con.outputColumn < column) PutSpaces(in, column - in.con.outputColumn);
}

// Spaces to the start of the next print zone.
void NextZone(Interpreter& in) {
  const int zone = in.machine.printZoneWidth == 0 ? 1 : in.machine.printZoneWidth;
  const int column = in.con.outputColumn;
  PutSpaces(in, (column / zone + 1) * zone - column);
}

void PrintStringItem(Interpreter& in) {
  const std::uint16_t length = expr::EvaluateString(in);
  for (std::uint16_t k = 0; k < length; ++k) {
    if (in.con.outputColumn >= in.machine.printWidth) console::NewLine(in);
    console::PutEscapedChar(in, in.image.Byte(expr::StackStringChar(in, length, k)));
    console::PollKeyboard(in);
  }
  expr::PopString(in, length);
}

void PrintNumberItem(Interpreter& in) {
  char text[32];
  const int length = number::FormatNumber(expr::EvaluateNumber(in), in.expr.currentFormat, text);
  if (in.con.outputColumn + length > in.machine.printWidth) console::NewLine(in);
  for (int k = 0; k < length; ++k) console::PutChar(in, static_cast<std::uint8_t>(text[k]));
  console::PollKeyboard(in);
}

// Steps 4 onward of PRINT and LPRINT: the items of the statement.
void PrintItems(Interpreter& in) {
  if (in.exec.directMode) console::NewLine(in);
  if (AtStatementEnd(in)) {
    console::NewLine(in);
    return;
  }
  for (;;) {
    if (AtStatementEnd(in)) return;  // after a trailing ";" or ","
    const std::uint8_t b = PeekChar(in);
    if (b == tok::kTab) {
      Tab(in);
    } else if (b == '%') {
      ParseFormatItem(in);
    } else if (b != ';' && b != ',') {
      if (expr::StartsStringExpression(in)) {
        PrintStringItem(in);
      } else {
        PrintNumberItem(in);
      }
    }
    if (SkipIfChar(in, ';')) continue;
    if (SkipIfComma(in)) {
      NextZone(in);
      continue;
    }
    console::NewLine(in);
    return;
  }
}

// While LPRINT runs, the printer is the output device and outputColumn is
// the printer's column; both go back however the statement ends, so that an
// error report (or the trap line) prints on the console again.
class PrinterScope {
 public:
  explicit PrinterScope(Interpreter& in) : in_(in), consoleColumn_(in.con.outputColumn) {
    in.con.printerOutput = true;
    in.con.outputColumn = in.con.printerColumn;
  }
  PrinterScope(const PrinterScope&) = delete;
  PrinterScope& operator=(const PrinterScope&) = delete;
  ~PrinterScope() {
    in_.con.printerColumn = in_.con.outputColumn;
    in_.con.outputColumn = consoleColumn_;
    in_.con.printerOutput = false;
  }

 private:
  Interpreter& in_;
  std::uint8_t consoleColumn_;
};

// Reads the digits at the TextPointer; false when there are none.  Values
// beyond 999 are held at 1000, which every check below refuses.
bool ReadDigits(Interpreter& in, int& value) {
  if (PeekChar(in) < '0' || PeekChar(in) > '9') return false;
  value = 0;
  while (PeekChar(in) >= '0' && PeekChar(in) <= '9') {
    value = value * 10 + (NextChar(in) - '0');
    if (value > 1000) value = 1000;
  }
  return true;
}

}  // namespace

// PRINT [item {;|, item}] [;|,]   |   PRINT # ... (data files)
void PrintStatement(Interpreter& in) {
  in.expr.currentFormat = in.expr.defaultFormat;
  if (PeekChar(in) == '#') {
    in.up.printFileStatement(in);
    return;
  }
  PrintItems(in);
}

// LPRINT [item {;|, item}] [;|,]
void LprintStatement(Interpreter& in) {
  PrinterScope printer(in);
  in.expr.currentFormat = in.expr.defaultFormat;
  PrintItems(in);
}

// % {D|Z|C|+|$|#} [width (I | F decimals | E decimals)]
void ParseFormatItem(Interpreter& in) {
  NextChar(in);
  machine::PrintFormat& f = in.expr.currentFormat;
  f.flags = 0;
  f.kind = machine::kFreeFormat;
  for (;;) {
    const std::uint8_t c = PeekChar(in);
    if (c == 'D') {
      f = in.expr.defaultFormat;
    } else if (c == 'Z') {
      f.flags |= machine::kStripZeros;
    } else if (c == 'C') {
      f.flags |= machine::kCommas;
    } else if (c == '+' || c == tok::kPlus) {
      f.flags |= machine::kPlus;
    } else if (c == '$') {
      f.flags |= machine::kDollar;
    } else if (c == '#') {
      f.flags |= machine::kMakeDefault;
    } else {
      break;
    }
    NextChar(in);
  }
  int width = 0;
  if (ReadDigits(in, width)) {
    if (width == 0 || width > machine::kMaxFieldWidth) RaiseError(err::kBadFormat);
    const std::uint8_t kind = PeekChar(in);
    if (kind != kCarriageReturn) NextChar(in);
    int decimals = 0;
    if (kind == 'F' || kind == 'E') {
      if (!ReadDigits(in, decimals) || decimals >= width) RaiseError(err::kBadFormat);
      if (kind == 'E' && width - decimals < 6) RaiseError(err::kBadFormat);
    } else if (kind != 'I') {
      RaiseError(err::kBadFormatType);
    }
    f.kind = kind;
    f.width = static_cast<std::uint8_t>(width);
    f.decimals = static_cast<std::uint8_t>(decimals);
  }
  if (f.flags & machine::kMakeDefault) {
    f.flags &= static_cast<std::uint8_t>(~machine::kMakeDefault);
    in.expr.defaultFormat = f;
  }
}

}  // namespace tarn::exec
