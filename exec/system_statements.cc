// The system statements: ports, memory, the cursor, timing, the DOS command
// processor and the console switches.
#include "exec/system_statements.h"

#include "console/keyboard.h"
#include "console/output.h"
#include "console/terminal.h"
#include "exec/shell.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/store.h"

namespace tarn::exec {

using platform::Position;

using machine::AtStatementEnd;
using machine::ExpectChar;
using machine::NextChar;
using machine::PeekChar;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::SkipIfComma;
namespace err = machine::err;
namespace tok = machine::tok;

namespace {

std::uint8_t EvaluateByte(Interpreter& in) {
  const std::uint16_t v = expr::EvaluateWord(in);
  if (v > 255) RaiseError(err::kByteRange);
  return static_cast<std::uint8_t>(v);
}

void SetSwitch(std::uint8_t& flag, bool on) {
  flag = on ? 0xFF : 0x00;
}

}  // namespace

// OUT port, value
void OutStatement(Interpreter& in) {
  const std::uint16_t port = expr::EvaluateWord(in);
  SkipIfComma(in);  // a missing comma is not reported
  in.ports.Out(port, static_cast<std::uint8_t>(expr::EvaluateWord(in)));
}

// POKE address, value
void PokeStatement(Interpreter& in) {
  const std::uint16_t address = expr::EvaluateWord(in);
  SkipIfComma(in);
  in.memory.Write(in.machine.peekSegment, address,
                  static_cast<std::uint8_t>(expr::EvaluateWord(in)));
  // The byte may be program text, a variable's name or link, or a word of
  // the configuration block: nothing looked up before may still hold.
  in.caches.Invalidate();
}

// WAIT port, mask, value
void WaitStatement(Interpreter& in) {
  RequireProgramMode(in);
  const std::uint16_t port = expr::EvaluateWord(in);
  ExpectChar(in, ',');
  const std::uint8_t mask = EvaluateByte(in);
  ExpectChar(in, ',');
  const std::uint8_t value = EvaluateByte(in);
  while ((in.ports.In(port) & mask) != value) {
    console::PollKeyboard(in);
    in.devices.console->PacePoll();
  }
}

// CURSOR [row] [, column]
void CursorStatement(Interpreter& in) {
  if (!AtStatementEnd(in)) {
    if (PeekChar(in) != ',') {
      auto row = static_cast<std::uint8_t>(expr::EvaluateWord(in));
      const std::uint8_t rows = in.ConfigByte(machine::cfg::kScreenRows);
      if (row >= rows) row = static_cast<std::uint8_t>(rows - 1);
      in.exec.cursorTargetRow = row;
    }
    if (SkipIfComma(in) && PeekChar(in) != ',') {
      auto column = static_cast<std::uint8_t>(expr::EvaluateWord(in));
      const std::uint8_t columns = in.ConfigByte(machine::cfg::kScreenColumns);
      if (column >= columns) column = static_cast<std::uint8_t>(columns - 1);
      in.exec.cursorTargetColumn = column;
    }
  }
  // The values are counted from 1 as written; outputColumn takes the column
  // value itself, as the cursor commands of this system always have.
  in.con.outputColumn = in.exec.cursorTargetColumn;
  in.SetConfigByte(machine::cfg::kCursorColumn,
                   static_cast<std::uint8_t>(in.exec.cursorTargetColumn - 1));
  in.SetConfigByte(machine::cfg::kCursorRow,
                   static_cast<std::uint8_t>(in.exec.cursorTargetRow - 1));
  console::PositionCursor(in);
}

// SEARCH pattern$, subject$, variable
void SearchStatement(Interpreter& in) {
  const std::uint16_t patternLength = expr::EvaluateStringThen(in, ',');
  const std::uint16_t subjectLength = expr::EvaluateStringThen(in, ',');
  const expr::VariableRef target = expr::ReferenceVariable(in);
  if (!target.present) RaiseError(err::kSyntax);
  if (target.isString) RaiseError(err::kTypeMismatch);
  // The subject lies on top of the stack, the pattern just above it.
  const Position subject = static_cast<Position>(in.expr.stackPointer + subjectLength);
  const Position pattern = static_cast<Position>(subject + patternLength);
  std::uint16_t found = 0;
  if (subjectLength >= patternLength) {
    for (int offset = 0; offset <= subjectLength - patternLength && found == 0; ++offset) {
      int k = 0;
      while (k < patternLength && in.image.Byte(static_cast<Position>(subject - offset - k)) ==
                                      in.image.Byte(static_cast<Position>(pattern - k))) {
        ++k;
      }
      if (k == patternLength) found = static_cast<std::uint16_t>(offset + 1);
    }
  }
  expr::PopString(in, static_cast<std::uint16_t>(subjectLength + patternLength));
  number::WordToDecimal(found).Store(in.image.At(target.number));
}

// PAUSE n
void PauseStatement(Interpreter& in) {
  RequireProgramMode(in);
  const std::uint16_t units = expr::EvaluateWord(in);
  const std::uint16_t pollsPerUnit = in.ConfigWord(machine::cfg::kPollsPerUnit);
  for (std::uint32_t u = 0; u < units; ++u) {
    for (std::uint32_t p = 0; p < pollsPerUnit; ++p) {
      console::PollKeyboard(in);
      in.devices.console->PacePoll();
    }
  }
}

// GRAPHICS ...
void GraphicsStatement(Interpreter&) {
  RaiseError(err::kNotAvailable);
}

// FILL string-variable, text$
void FillStatement(Interpreter& in) {
  const expr::VariableRef target = expr::ReferenceVariable(in);
  if (!target.present || !target.isString) RaiseError(err::kNumericForString);
  ExpectChar(in, ',');
  const std::uint16_t length = expr::EvaluateString(in);
  if (length == 0) RaiseError(err::kEmptyString);
  const std::uint8_t c = in.image.Byte(expr::StackStringChar(in, length, 0));
  expr::PopString(in, length);
  in.image.Fill(target.chars, target.room, c);
  if (!target.substring) in.image.SetWord(target.lengthField, target.room);
}

// SYSTEM n
void SystemStatement(Interpreter& in) {
  const std::uint16_t n = expr::EvaluateWord(in);
  machine::ConsoleState& con = in.con;
  switch (n) {
    case 0:
      break;  // the host disk needs no reset; the current drive stays selected
    case 3:
      SetSwitch(con.controlKeysEchoed, false);
      break;
    case 4:
      SetSwitch(con.controlKeysEchoed, true);
      break;
    case 5:
      SetSwitch(con.breakEnabled, false);
      con.breakSeen = 0;
      break;
    case 6:
      SetSwitch(con.breakEnabled, true);
      break;
    case 7:
      SetSwitch(con.controlKeysAccepted, false);
      break;
    case 8:
      SetSwitch(con.controlKeysAccepted, true);
      break;
    case 9:
      in.up.closeAllChannels(in);
      break;
    case 11:
      SetSwitch(con.breakEnabled, true);
      SetSwitch(con.controlKeysAccepted, true);
      SetSwitch(con.controlKeysEchoed, true);
      con.breakSeen = 0;
      break;
    case 1:
    case 2:
    case 10:
    case 12:
    case 13:
      RaiseError(err::kNotAvailable);
    default:
      RaiseError(err::kIntegerRange);
  }
}

// SEGMENT n
void SegmentStatement(Interpreter& in) {
  in.machine.peekSegment = expr::EvaluateWord(in);
}

// SHELL [command]
void ShellStatement(Interpreter& in) {
  RunShell(in);
}

// SET option = n
void SetStatement(Interpreter& in) {
  // The value is evaluated before the option is examined, also after an
  // option word the tokenizer kept as letters (SET XX=1/0 is error 41).
  const std::uint8_t option = NextChar(in);
  if (option < 0x80) {
    // Kept as letters, XX= and XI= keep their "=" as a character too.
    const auto equals = [&] { return PeekChar(in) == tok::kEqual || PeekChar(in) == '='; };
    while (!AtStatementEnd(in) && !equals()) NextChar(in);
    if (!equals()) RaiseError(err::kSyntax);
    NextChar(in);
  }
  const std::uint16_t n = expr::EvaluateWord(in);
  switch (option) {
    case tok::kSetLL:
      if (n > 235) RaiseError(err::kLineLengthOption);
      in.machine.printWidth = static_cast<std::uint8_t>(n);
      break;
    case tok::kSetML:
      if (!in.exec.directMode) RaiseError(err::kSyntax);
      // The top must leave room for the stored program and its margin, or the
      // variables and the ControlStack would be laid over the program.
      if (n < in.ProgramStart() + 236 || n < in.ProgramEnd() + 302u) {
        RaiseError(err::kMemoryTopLow);
      }
      if (n > in.machine.memoryLimit) RaiseError(err::kMemoryTopHigh);
      in.machine.memoryTop = n;
      program::Clear(in);
      break;
    case tok::kSetCU:
      in.term.textAttribute = static_cast<std::uint8_t>(n);
      break;
    case tok::kSetCP:
      if (n == 0) {
        in.term.textAttribute = 7;
        console::SendTerminalString(in, machine::cfg::kHighlightOff);
      } else {
        console::SendTerminalString(in, machine::cfg::kHighlightOn);
        in.term.textAttribute = 0x78;
      }
      break;
    case tok::kSetCM:
      if (n == 0) {
        console::HideCursor(in);
      } else {
        console::ShowCursor(in);
      }
      break;
    default:
      RaiseError(err::kSyntax);
  }
}

// ERASE
void EraseStatement(Interpreter& in) {
  if (in.TerminalType() == machine::kTerminalPc) {
    console::ScreenPutChar(in, 0x0B);
  } else if (in.ConfigByte(machine::cfg::kCursorPrefix) == 0) {
    RaiseError(err::kEraseNoCursor);
  } else {
    console::SendTerminalString(in, machine::cfg::kClearScreen);
  }
}

}  // namespace tarn::exec
