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
#include "exec/raise_error.h"
#include "exec/text.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::program {

namespace {

constexpr std::uint8_t kCR = 0x0D;

void SkipBlanks(Interpreter& in) {
  while (exec::PeekChar(in) == ' ') exec::NextChar(in);
}

bool AtRangeSeparator(Interpreter& in) {
  const std::uint8_t c = exec::PeekChar(in);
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
  if (exec::PeekChar(in) == kCR) return RangeForm::Whole;

  if (!AtRangeSeparator(in)) {
    const std::optional<std::uint16_t> n = ParseLineNumber(in);
    if (!n) exec::RaiseError(exec::err::kNoSuchLine);
    const FoundLine found = FindLine(in, *n);
    if (found.outcome == FindOutcome::BeyondEnd) exec::RaiseError(exec::err::kNoSuchLine);
    prog.rangeStart = found.record;
    prog.rangeEnd = NextRecord(in, found.record);
    if (exec::PeekChar(in) == kCR) return RangeForm::Single;
    if (!AtRangeSeparator(in)) exec::RaiseError(exec::err::kSyntax);
    prog.rangeEnd = in.ProgramEnd();
  }

  exec::NextChar(in);  // the "-" or ","
  SkipBlanks(in);
  if (exec::PeekChar(in) == kCR) return RangeForm::Span;
  const std::optional<std::uint16_t> m = ParseLineNumber(in);
  if (!m) exec::RaiseError(exec::err::kNoSuchLine);
  if (prog.rangeStart == in.ProgramEnd() || *m > LastLineNumber(in)) {
    exec::RaiseError(exec::err::kNoSuchLine);
  }
  prog.rangeEnd = EndOfLinesUpTo(in, *m);
  if (prog.rangeStart >= prog.rangeEnd) exec::RaiseError(exec::err::kSyntax);
  if (exec::PeekChar(in) != kCR) exec::RaiseError(exec::err::kSyntax);
  return RangeForm::Span;
}

}  // namespace tarn::program
