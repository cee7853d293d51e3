// RUN, CONT, STOP, END, TRACE, and the stopped state that STOP and a break
// leave for CONT.
#include "exec/run_commands.h"

#include <algorithm>
#include <array>

#include "console/output.h"
#include "console/terminal.h"
#include "exec/report_template.h"
#include "exec/user_functions.h"
#include "machine/control_transfer.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/store.h"

namespace tarn::exec {

using machine::Resume;
using platform::Position;

using console::PrintToCR;
using machine::ContinueSignal;
using machine::NextChar;
using machine::PeekChar;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::TransferTo;
namespace err = machine::err;
using machine::kCarriageReturn;
namespace tok = machine::tok;

// RUN [n]
void RunCommand(Interpreter& in) {
  in.exec.lastErrorMessage = 0;
  if (in.exec.directMode) console::NewLine(in);
  in.con.autoNumbering = false;
  while (PeekChar(in) == ' ') NextChar(in);
  const bool fromStart = PeekChar(in) == kCarriageReturn;
  program::ParseLineRange(in);
  const Position startLine = in.prog.rangeStart;
  if (fromStart) program::Clear(in);
  if (program::IsEndMarker(in, in.ProgramStart())) RaiseError(err::kEmptyProgram);
  in.con.breakSeen = 0;
  in.exec.directMode = false;
  in.exec.contAllowed = false;
  in.exec.matActive = false;
  in.exec.functionReturned = false;
  in.exec.lastRunFailed = false;
  in.con.inputTimeLimit = 0;
  in.con.inputMaxLength = 0;
  in.con.inputRaw = false;
  if (fromStart) {
    in.expr.currentFormat = machine::PrintFormat{};
    in.expr.defaultFormat = machine::PrintFormat{};
    in.exec.errorTrap = 0;
    in.exec.dataPosition = static_cast<Position>(in.ProgramStart() - 1);
    RegisterFunctions(in);
  }
  in.expr.comBoundary = in.expr.variableEnd;
  in.exec.textPointer = program::RecordText(startLine);
  in.exec.statementTerminator = kCarriageReturn;
  in.exec.jumped = false;
  TransferTo(Resume::Run);
}

// CONT
void ContCommand(Interpreter& in) {
  if (!in.exec.contAllowed || in.exec.stopDepth == 0) RaiseError(err::kCantContinue);
  throw ContinueSignal{};
}

// STOP
void StopStatement(Interpreter& in) {
  RequireProgramMode(in);
  StopAndWait(in);
}

// END
void EndStatement(Interpreter& in) {
  RequireProgramMode(in);
  program::ReturnToReady(in);
}

// TRACE ON | TRACE OFF
void TraceStatement(Interpreter& in) {
  const std::uint8_t b = NextChar(in);
  if (b == tok::kOn) {
    in.exec.traceOn = true;
    in.exec.LookBeforeNextStatement();  // the run loop prints the marks on its slow path
  } else if (b == tok::kOff) {
    in.exec.traceOn = false;
  } else {
    RaiseError(err::kSyntax);
  }
}

namespace {

// What the interrupted operation needs back when CONT resumes it; direct
// statements typed meanwhile may change all of it.
struct StoppedState {
  Position textPointer;
  std::uint8_t statementTerminator;
  bool variableCreated;
  Position createdRecord;
  Position createdLink;
  Position variableEnd;
  // A break inside INPUT leaves the answer typed so far here.
  std::array<std::uint8_t, machine::kLineBufferChars + 1> lineBuffer;
};

void Save(const Interpreter& in, StoppedState& s) {
  s.textPointer = in.exec.textPointer;
  s.statementTerminator = in.exec.statementTerminator;
  s.variableCreated = in.exec.variableCreated;
  s.createdRecord = in.exec.createdRecord;
  s.createdLink = in.exec.createdLink;
  s.variableEnd = in.expr.variableEnd;
  const std::uint8_t* line = in.image.At(machine::kLineBuffer);
  std::copy(line, line + s.lineBuffer.size(), s.lineBuffer.begin());
}

void Restore(Interpreter& in, const StoppedState& s) {
  in.exec.textPointer = s.textPointer;
  in.exec.statementTerminator = s.statementTerminator;
  // Undoing the interrupted statement's new variable would cut off any
  // variable created after it by a direct statement: then it stays.
  const bool undoSafe = in.expr.variableEnd == s.variableEnd;
  in.exec.variableCreated = s.variableCreated && undoSafe;
  in.exec.createdRecord = s.createdRecord;
  in.exec.createdLink = s.createdLink;
  std::copy(s.lineBuffer.begin(), s.lineBuffer.end(), in.image.At(machine::kLineBuffer));
}

struct StopDepthGuard {
  explicit StopDepthGuard(Interpreter& in) : in_(in) { ++in_.exec.stopDepth; }
  ~StopDepthGuard() { --in_.exec.stopDepth; }
  StopDepthGuard(const StopDepthGuard&) = delete;
  StopDepthGuard& operator=(const StopDepthGuard&) = delete;
  Interpreter& in_;
};

}  // namespace

// The stopped program lives on below the nested command loop: CONT throws
// ContinueSignal, caught here, and the interrupted operation goes on.  RUN,
// END-like commands and untrapped errors unwind through here to the top
// level, which drops the stopped state.
void StopAndWait(Interpreter& in) {
  console::SetCursorShape(in);
  in.exec.contAllowed = true;
  in.exec.directMode = true;
  in.exec.lastErrorMessage = 0;
  StoppedState state;
  Save(in, state);
  const StopDepthGuard guard(in);
  console::NewLineIfNeeded(in);
  console::PutText(in, "STOP ");
  WriteReportTemplate(in, program::RecordNumber(in, program::FindLineAt(in, in.exec.textPointer)));
  PrintToCR(in, static_cast<Position>(machine::kReportTemplate + kTemplateInLineOffset));
  // A batch run has no command level to wait at: the run is over.
  if (in.options.batch) {
    console::NewLine(in);
    TransferTo(Resume::Ready);
  }
  try {
    program::CommandLoop(in, /*nested=*/true);
  } catch (const ContinueSignal&) {
    console::NewLine(in);
    in.exec.directMode = false;
    Restore(in, state);
  }
}

void BreakOut(Interpreter& in) {
  // A batch run that was broken off did not do all it was to do.
  if (in.options.batch) in.exec.lastRunFailed = true;
  if (!in.exec.directMode) {
    StopAndWait(in);
    return;
  }
  console::PutChar(in, '\\');
  console::NewLine(in);
  in.con.autoNumbering = false;
  TransferTo(Resume::CommandLevel);
}

}  // namespace tarn::exec
