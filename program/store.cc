// Storing, replacing and deleting lines, and finding them by number or by
// text position.  The records are packed from programStart in ascending
// order; every change moves the rest of the program, end marker included.
#include "program/store.h"

#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::program {

using platform::Position;

namespace {

using machine::kLineRecord;

constexpr int kProgramHeadroom = 302;  // kept free between programEnd and memoryTop

// Writes LineRecord at `to`.
void WriteRecord(Interpreter& in, Position to) {
  in.image.Move(to, kLineRecord, in.image.Byte(kLineRecord));
}

// Moves everything from `from` up to and including the end marker by
// `delta` bytes and updates programEnd.
void ShiftTail(Interpreter& in, Position from, int delta) {
  const Position end = in.ProgramEnd();
  const std::uint32_t bytes = static_cast<std::uint32_t>(end - from + 1);
  in.image.Move(static_cast<Position>(from + delta), from, bytes);
  in.SetProgramEnd(static_cast<Position>(end + delta));
}

}  // namespace

void CheckProgramRoom(Interpreter& in, std::uint32_t growth) {
  const std::int64_t wanted = static_cast<std::int64_t>(in.ProgramEnd()) + growth;
  if (wanted > static_cast<std::int64_t>(in.machine.memoryTop) - kProgramHeadroom) {
    machine::ResetControlStack(in);
    machine::RaiseError(machine::err::kProgramTooBig);
  }
}

void InsertLine(Interpreter& in) {
  const std::uint16_t number = in.image.Word(kLineRecord + 1);
  if (number == 0) machine::RaiseError(machine::err::kLineZero);
  if (number == 0xFFFF) machine::RaiseError(machine::err::kLine65535);
  const int length = in.image.Byte(kLineRecord);
  const bool deletion = length <= 4;
  const FoundLine found = FindLine(in, number);
  const Position at = found.record;

  switch (found.outcome) {
    case FindOutcome::BeyondEnd:
      if (deletion) machine::RaiseError(machine::err::kDeleteBeyondEnd);
      CheckProgramRoom(in, static_cast<std::uint32_t>(length));
      WriteRecord(in, at);
      in.image.SetByte(static_cast<Position>(at + length), kEndMarker);
      in.SetProgramEnd(static_cast<Position>(at + length));
      break;
    case FindOutcome::Exact: {
      const int newLength = deletion ? 0 : length;
      const int delta = newLength - RecordLength(in, at);
      if (delta > 0) CheckProgramRoom(in, static_cast<std::uint32_t>(delta));
      if (delta != 0) ShiftTail(in, NextRecord(in, at), delta);
      if (!deletion) WriteRecord(in, at);
      break;
    }
    case FindOutcome::Greater:
      if (deletion) machine::RaiseError(machine::err::kDeleteMissing);
      CheckProgramRoom(in, static_cast<std::uint32_t>(length));
      ShiftTail(in, at, length);
      WriteRecord(in, at);
      break;
  }
  // The variable area behind the program is no longer valid, nor is any
  // position looked up in the old text.
  in.prog.programChanged = true;
  in.caches.Invalidate();
}

FoundLine FindLine(Interpreter& in, std::uint16_t n) {
  Position record = in.ProgramStart();
  std::uint32_t before = 0;
  while (!IsEndMarker(in, record) && RecordNumber(in, record) < n) {
    record = NextRecord(in, record);
    ++before;
  }
  const std::uint64_t renumbered =
      in.prog.renumberStart + static_cast<std::uint64_t>(before) * in.prog.renumberStep;
  if (renumbered > 0xFFFF) machine::RaiseError(machine::err::kIntegerRange);
  FindOutcome outcome = FindOutcome::BeyondEnd;
  if (!IsEndMarker(in, record)) {
    outcome = RecordNumber(in, record) == n ? FindOutcome::Exact : FindOutcome::Greater;
  }
  return {outcome, record, static_cast<std::uint16_t>(renumbered)};
}

Position FindExactLine(Interpreter& in, std::uint16_t n) {
  const FoundLine found = FindLine(in, n);
  if (found.outcome != FindOutcome::Exact) machine::RaiseError(machine::err::kNoSuchLine);
  return found.record;
}

void ClearProgram(Interpreter& in) {
  const Position start = in.ProgramStart();
  in.image.SetByte(static_cast<Position>(start - 1), machine::kCarriageReturn);
  in.image.SetByte(start, kEndMarker);
  in.SetProgramEnd(start);
  in.exec.textPointer = static_cast<Position>(start - 1);
}

void DeleteRecords(Interpreter& in, Position from, Position to) {
  if (to > from) ShiftTail(in, to, -static_cast<int>(to - from));
}

Position FindLineAt(Interpreter& in, Position p) {
  Position record = in.ProgramStart();
  while (!IsEndMarker(in, record)) {
    const Position next = NextRecord(in, record);
    if (p < next) return record;
    record = next;
  }
  return record;
}

}  // namespace tarn::program
