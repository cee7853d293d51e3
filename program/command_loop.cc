// The command level: the ready prompt, typed lines stored or executed, and
// the return to it after every direct line, error and break.
#include "program/command_loop.h"

#include <optional>

#include "console/keyboard.h"
#include "console/line_editing.h"
#include "console/output.h"
#include "console/terminal.h"
#include "machine/control_transfer.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::program {

using platform::Position;

namespace {

namespace tok = machine::tok;
using machine::kCarriageReturn;

// Step 1 of every pass: the state in which a command is read.
void StartCommand(Interpreter& in) {
  in.exec.directMode = true;
  in.con.printerOutput = false;
  in.prog.renumberStart = 0;
  in.prog.renumberStep = 0;
  // Files never stay open from one direct line to the next.
  in.up.closeAllChannels(in);
  in.con.breakEnabled = 0xFF;
  // A variable made by the previous direct statement is its own: an error
  // in the next line (a direct command, a stored line refused) must not
  // undo it.
  in.exec.variableCreated = false;
}

void SkipBlanks(Interpreter& in) {
  while (machine::PeekChar(in) == ' ') machine::NextChar(in);
}

}  // namespace

[[noreturn]] void EnterReady(Interpreter&) {
  machine::TransferTo(machine::Resume::Ready);
}

void ShowReadyPrompt(Interpreter& in) {
  in.con.printerOutput = false;
  console::NewLineIfNeeded(in);
  console::SendTerminalString(in, machine::cfg::kHighlightOff);
  console::SendTerminalString(in, machine::cfg::kCursorOn);
  in.term.textAttribute = 7;
  console::SetCursorShape(in);
  console::PrintMessage(in, machine::msg::kReady);
}

[[noreturn]] void ReturnToReady(Interpreter& in) {
  in.exec.contAllowed = false;
  EnterReady(in);
}

// A nested loop serves a stopped program: while CONT is still possible, the
// ControlStack and the statement terminator are put back as the program
// left them before each direct line, whatever the previous one did to them.
// The program-changed mark lives in ProgramState, so that an error or a
// break after a stored line does not lose it.
[[noreturn]] void CommandLoop(Interpreter& in, bool nested) {
  const Position stoppedStack = in.expr.stackPointer;
  const std::uint8_t stoppedTerminator = in.exec.statementTerminator;
  std::optional<machine::ErrorCode> pendingError;
  Position lineStack = in.expr.stackPointer;
  for (;;) {
    try {
      if (pendingError) {
        const machine::ErrorCode code = *pendingError;
        pendingError.reset();
        in.up.noteError(in, code);
        in.up.reportDirectError(in, code);
      }
      StartCommand(in);
      for (;;) {
        console::NewLineIfNeeded(in);
        console::ReadCommandLine(in);
        if (!Tokenize(in)) break;
        InsertLine(in);
      }
      // A stored line overwrote the variables: CLEAR, which also ends any
      // stopped program.  The variables begin right after the program, so
      // a program moved by other means (the editor) is caught the same way.
      if (in.prog.programChanged || in.expr.variableStart != in.ProgramEnd() + 1) Clear(in);
      const bool keepStopped = nested && in.exec.contAllowed;
      in.exec.statementTerminator = keepStopped ? stoppedTerminator : kCarriageReturn;
      if (keepStopped) in.expr.stackPointer = stoppedStack;
      lineStack = in.expr.stackPointer;
      ExecuteDirectLine(in);
    } catch (const machine::BasicError& e) {
      // The operands a failing statement left on the stack are dropped; an
      // error that emptied the stack has already moved it above them.
      if (in.expr.stackPointer < lineStack) in.expr.stackPointer = lineStack;
      pendingError = e.code;
    } catch (const machine::ControlTransfer& t) {
      if (t.target != machine::Resume::CommandLevel) throw;
    }
  }
}

void ExecuteDirectLine(Interpreter& in) {
  in.exec.textPointer = RecordText(machine::kLineRecord);
  const std::uint8_t t = machine::PeekChar(in);
  if (t == kCarriageReturn) {
    console::NewLine(in);
    return;
  }
  if (t < machine::kFirstStatementToken) machine::RaiseError(machine::err::kSyntax);
  if (t >= tok::kFirstCommand && t <= tok::kLastCommand) {
    machine::NextChar(in);
    (*in.up.statementTable)[t - machine::kFirstStatementToken](in);
    return;
  }
  if (t > tok::kLastCommand) machine::RaiseError(machine::err::kSyntax);
  // One statement: a ":" after it is an error.
  const std::uint8_t terminator = in.exec.statementTerminator;
  in.up.executeStatement(in);
  const std::uint8_t b = machine::PeekChar(in);
  if (b != kCarriageReturn && b != in.exec.statementTerminator) {
    machine::RaiseError(machine::err::kSyntax);
  }
  in.exec.statementTerminator = terminator;
}

// AUTO [s][,i]
void AutoCommand(Interpreter& in) {
  std::uint16_t start = 10;
  std::uint16_t step = 10;
  if (const std::optional<std::uint16_t> s = ParseLineNumber(in)) {
    start = *s;
  } else {
    SkipBlanks(in);
    const std::uint8_t c = machine::PeekChar(in);
    if (c != ',' && c != kCarriageReturn) machine::RaiseError(machine::err::kNoSuchLine);
  }
  if (machine::SkipIfComma(in)) {
    const std::optional<std::uint16_t> i = ParseLineNumber(in);
    if (!i) machine::RaiseError(machine::err::kNoSuchLine);
    step = *i;
  }
  SkipBlanks(in);
  if (machine::PeekChar(in) != kCarriageReturn) machine::RaiseError(machine::err::kSyntax);
  in.con.autoNextNumber = start;
  in.con.autoStep = step;
  in.con.autoNumbering = true;
  ReturnToReady(in);
}

}  // namespace tarn::program
