// SCRATCH, CLEAR, DEL and REN.
#include "console/output.h"
#include "exec/raise_error.h"
#include "exec/text.h"
#include "program/command_loop.h"
#include "program/commands.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::program {

namespace {

void SkipBlanks(Interpreter& in) {
  while (exec::PeekChar(in) == ' ') exec::NextChar(in);
}

}  // namespace

// SCRATCH | SCR
// In a running program the TextPointer is left on the CR before the empty
// program, so the next statement search ends the run.
void ScratchStatement(Interpreter& in) {
  Scratch(in);
}

// CLEAR
void ClearStatement(Interpreter& in) {
  Clear(in);
}

// DEL [range]
// DEL n with no line n deletes nothing and reports error 39, rather than
// removing the next line above n, which the range alone would select.
void DelCommand(Interpreter& in) {
  const Position text = in.exec.textPointer;
  const std::optional<std::uint16_t> n = ParseLineNumber(in);
  in.exec.textPointer = text;
  if (ParseLineRange(in) == RangeForm::Single && RecordNumber(in, in.prog.rangeStart) != *n) {
    exec::RaiseError(exec::err::kNoSuchLine);
  }
  console::NewLine(in);
  if (IsEndMarker(in, in.prog.rangeStart)) ReturnToReady(in);
  DeleteRecords(in, in.prog.rangeStart, in.prog.rangeEnd);
  Clear(in);
  ReturnToReady(in);
}

// REN [start[,step]]
void RenCommand(Interpreter& in) {
  in.prog.renumberStart = 10;
  in.prog.renumberStep = 10;
  if (const std::optional<std::uint16_t> start = ParseLineNumber(in)) {
    if (*start == 0) exec::RaiseError(exec::err::kRenumberZero);
    in.prog.renumberStart = *start;
    if (exec::SkipIfComma(in)) {
      const std::optional<std::uint16_t> step = ParseLineNumber(in);
      if (!step) exec::RaiseError(exec::err::kNoSuchLine);
      if (*step == 0) exec::RaiseError(exec::err::kIntegerRange);
      in.prog.renumberStep = *step;
    }
  }
  SkipBlanks(in);
  if (exec::PeekChar(in) != exec::kCarriageReturn) exec::RaiseError(exec::err::kNoSuchLine);
  if (Renumber(in)) exec::RaiseError(exec::err::kLostReference);
  ReturnToReady(in);
}

}  // namespace tarn::program
