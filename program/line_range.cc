// Line ranges of LIST, LLIST, DEL, RUN and EDIT:
//
//   (nothing)   the whole program
//   n           the first line numbered n or more
//   n- / n,     from that line to the end
//   -m / ,m     from the first line to the last line numbered m or less
//   n-m / n,m   both
//
// A number of a line beyond the last line is error 39; a range holding no
// line, or text after the range, is error 42.
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::program {

using platform::Position;

using machine::ProgramState;

namespace {

constexpr std::uint8_t kCR = 0x0D;

void SkipBlanks(Interpreter& in) {
  while (machine::PeekChar(in) == ' ') machine::NextChar(in);
}

bool AtRangeSeparator(Interpreter& in) {
  const std::uint8_t c = machine::PeekChar(in);
  return c == '-' || c == ',';
}

// The position after the last record numbered m or less.
Position EndOfLinesUpTo(Interpreter& in, std::uint16_t m) {
  Position record = in.ProgramStart();
  while (!IsEndMarker(in, record) && RecordNumber(in, record) <= m) {
    record = NextRecord(in, record);
  }
  return record;
}

std::uint16_t LastLineNumber(Interpreter& in) {
  std::uint16_t last = 0;
  for (Position r = in.ProgramStart(); !IsEndMarker(in, r); r = NextRecord(in, r)) {
    last = RecordNumber(in, r);
  }
  return last;
}

}  // namespace

RangeForm ParseLineRange(Interpreter& in) {
  ProgramState& prog = in.prog;
  prog.rangeStart = in.ProgramStart();
  prog.rangeEnd = in.ProgramEnd();
  SkipBlanks(in);
  if (machine::PeekChar(in) == kCR) return RangeForm::Whole;

  if (!AtRangeSeparator(in)) {
    const std::optional<std::uint16_t> n = ParseLineNumber(in);
    if (!n) machine::RaiseError(machine::err::kNoSuchLine);
    const FoundLine found = FindLine(in, *n);
    if (found.outcome == FindOutcome::BeyondEnd) machine::RaiseError(machine::err::kNoSuchLine);
    prog.rangeStart = found.record;
    prog.rangeEnd = NextRecord(in, found.record);
    if (machine::PeekChar(in) == kCR) return RangeForm::Single;
    if (!AtRangeSeparator(in)) machine::RaiseError(machine::err::kSyntax);
    prog.rangeEnd = in.ProgramEnd();
  }

  machine::NextChar(in);  // the "-" or ","
  SkipBlanks(in);
  if (machine::PeekChar(in) == kCR) return RangeForm::Span;
  const std::optional<std::uint16_t> m = ParseLineNumber(in);
  if (!m) machine::RaiseError(machine::err::kNoSuchLine);
  if (prog.rangeStart == in.ProgramEnd() || *m > LastLineNumber(in)) {
    machine::RaiseError(machine::err::kNoSuchLine);
  }
  prog.rangeEnd = EndOfLinesUpTo(in, *m);
  if (prog.rangeStart >= prog.rangeEnd) machine::RaiseError(machine::err::kSyntax);
  if (machine::PeekChar(in) != kCR) machine::RaiseError(machine::err::kSyntax);
  return RangeForm::Span;
}

}  // namespace tarn::program
