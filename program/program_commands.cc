// SCRATCH, CLEAR, DEL and REN.
#include "console/output.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/commands.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::program {

using platform::Position;

namespace {

void SkipBlanks(Interpreter& in) {
  while (machine::PeekChar(in) == ' ') machine::NextChar(in);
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
    machine::RaiseError(machine::err::kNoSuchLine);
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
    if (*start == 0) machine::RaiseError(machine::err::kRenumberZero);
    in.prog.renumberStart = *start;
    if (machine::SkipIfComma(in)) {
      const std::optional<std::uint16_t> step = ParseLineNumber(in);
      if (!step) machine::RaiseError(machine::err::kNoSuchLine);
      if (*step == 0) machine::RaiseError(machine::err::kIntegerRange);
      in.prog.renumberStep = *step;
    }
  }
  SkipBlanks(in);
  if (machine::PeekChar(in) != machine::kCarriageReturn)
    machine::RaiseError(machine::err::kNoSuchLine);
  if (Renumber(in)) machine::RaiseError(machine::err::kLostReference);
  ReturnToReady(in);
}

}  // namespace tarn::program
