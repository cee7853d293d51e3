// After an error: the bookkeeping, the ERRSET trap, the report and the offer
// to edit the failing line.
#include "exec/error_report.h"

#include "console/keyboard.h"
#include "console/output.h"
#include "exec/report_template.h"
#include "exec/statement_scan.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/control_transfer.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/lister.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::exec {

using machine::Resume;
using platform::Position;

using console::PrintToCR;
using machine::ErrorCode;
using machine::RaiseError;
using machine::ResetControlStack;
using machine::TransferTo;
namespace err = machine::err;
using machine::kCarriageReturn;
namespace msg = machine::msg;

namespace {

// The errors whose report comes with an emptied ControlStack: nothing that
// was on it can be trusted to fit any more.
bool EmptiesStack(ErrorCode code) {
  return code == err::kOutOfMemory || code == err::kProgramTooBig;
}

// The line an error is reported against: the one holding the TextPointer,
// or the last line when the TextPointer has gone past it to the end marker.
Position FailingLine(Interpreter& in) {
  Position p = in.exec.textPointer;
  if (p >= in.ProgramEnd() && p > in.ProgramStart()) p = static_cast<Position>(in.ProgramEnd() - 1);
  return program::FindLineAt(in, p);
}

}  // namespace

// The listed length of the text before the unit that holds the failing
// byte: the line is listed with a CR standing in for that unit.  Stepping by
// units keeps the CR out of a line reference, whose bytes the lister reads
// as a number, and the shorter listing can never overflow the buffer.
std::uint8_t FailingPointColumn(Interpreter& in, Position record) {
  const Position failing = static_cast<Position>(in.exec.textPointer - 1);
  const Position text = program::RecordText(record);
  if (failing < text) return 0;
  Position unit = text;
  for (;;) {
    if (in.image.Byte(unit) == kCarriageReturn) return 0;
    const Position next = NextUnit(in, unit);
    if (failing < next) break;
    unit = next;
  }
  const std::uint8_t saved = in.image.Byte(unit);
  in.image.SetByte(unit, kCarriageReturn);
  const int listed = program::ListLineIfItFits(in, record, machine::kListBuffer);
  in.image.SetByte(unit, saved);
  // A failing point beyond what a listing can hold: the line's start.
  if (listed < 0) return 0;
  int first = 0;
  while (first < listed &&
         in.image.Byte(static_cast<Position>(machine::kListBuffer + first)) == ' ') {
    ++first;
  }
  const int column = listed - first;
  return static_cast<std::uint8_t>(column > 255 ? 255 : column);
}

void NoteError(Interpreter& in, ErrorCode code) {
  in.exec.lastErrorMessage = console::MessageText(in, code);
  if (in.exec.variableCreated) {
    expr::UndoVariableCreation(in);
    in.exec.variableCreated = false;
  }
  in.exec.matActive = false;
  in.exec.lastErrorInProgram = !in.exec.directMode;
  if (in.exec.lastErrorInProgram) {
    WriteReportTemplate(in, 0);
  } else {
    WriteDirectReportTemplate(in);
  }
}

void ReportDirectError(Interpreter& in, ErrorCode code) {
  if (!in.exec.directMode) {
    // RUN, XEQ and the like clear directMode before they scan or load the
    // program; an error there belongs to the program.
    if (HandleProgramError(in, code, in.expr.stackPointer)) TransferTo(Resume::Run);
  }
  if (EmptiesStack(code)) ResetControlStack(in);
  console::NewLineIfNeeded(in);
  console::PrintMessage(in, code);
  PrintToCR(in, machine::kReportTemplate);
}

bool HandleProgramError(Interpreter& in, ErrorCode code, Position statementStackLevel) {
  const Position record = FailingLine(in);
  WriteReportTemplate(in, program::IsEndMarker(in, record) ? 0 : program::RecordNumber(in, record));
  if (in.exec.errorTrap != 0) {
    in.expr.stackPointer = statementStackLevel;
    in.exec.textPointer = program::RecordText(in.exec.errorTrap);
    in.exec.errorTrap = 0;
    in.exec.statementTerminator = kCarriageReturn;
    return true;
  }
  // The failing statement's operands go; the frames it found stay, as the
  // trap would keep them (RUN with a line number goes on with them).
  in.expr.stackPointer = statementStackLevel;
  if (EmptiesStack(code)) ResetControlStack(in);
  in.exec.contAllowed = false;
  in.exec.lastRunFailed = true;
  console::NewLineIfNeeded(in);
  console::PrintMessage(in, code);
  PrintToCR(in, machine::kReportTemplate);
  console::NewLine(in);
  // A batch run has no one to answer the offer: the next input byte is
  // the program's, not a key for the editor.
  if (in.options.batch) program::EnterReady(in);
  console::PrintMessage(in, msg::kOfferToEdit);
  if (console::ReadKey(in) == kCarriageReturn && !program::IsEndMarker(in, record)) {
    machine::UpcallEditProgram(in, record, FailingPointColumn(in, record));
  }
  program::EnterReady(in);
}

void DosFailureReport(Interpreter& in, std::uint8_t dosCode) {
  // The trap, when it is taken, hides the DOS code with the rest of the
  // report; in direct mode it is not taken, so the code is shown there.
  if (in.exec.errorTrap == 0 || in.exec.directMode) {
    console::NewLineIfNeeded(in);
    const Position text = console::MessageText(in, msg::kDosFailurePrefix);
    if (text != 0) {
      // The code's field is three characters; what a longer code left
      // behind is blanked.
      char digits[3] = {' ', ' ', ' '};
      int count = 0;
      if (dosCode >= 100) digits[count++] = static_cast<char>('0' + dosCode / 100);
      if (dosCode >= 10) digits[count++] = static_cast<char>('0' + dosCode / 10 % 10);
      digits[count] = static_cast<char>('0' + dosCode % 10);
      for (int i = 0; i < 3; ++i) {
        in.image.SetByte(static_cast<Position>(text + msg::kDosCodePosition + i),
                         static_cast<std::uint8_t>(digits[i]));
      }
      console::PrintMessage(in, msg::kDosFailurePrefix);
    }
    in.con.outputColumn = 0;
    in.con.printerColumn = 0;
  }
  RaiseError(err::kDosFailure);
}

// ERRSET line
void ErrsetStatement(Interpreter& in) {
  const auto n = program::ReadLineReference(in);
  if (!n) RaiseError(err::kMissingLineNumber);
  in.exec.errorTrap = program::FindExactLine(in, *n);
}

// ERRCLR
void ErrclrStatement(Interpreter& in) {
  in.exec.errorTrap = 0;
}

}  // namespace tarn::exec
