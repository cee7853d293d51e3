// Statement stepping: from one statement to the next, and the searches RUN,
// FOR, READ and DEF make for statements that begin with given tokens.
#include "exec/statement_scan.h"

#include "exec/run_loop.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/store.h"

namespace tarn::exec {

using platform::Position;

using machine::NextChar;
using machine::PeekChar;
using machine::RaiseError;
namespace err = machine::err;
using machine::kCarriageReturn;
using machine::kQuote;
namespace tok = machine::tok;

namespace {

// Whether p lies in the program text (from the CR before it to the end marker).
bool InProgram(const Interpreter& in, Position p) {
  return p + 1u >= in.ProgramStart() && p <= in.ProgramEnd();
}

Position RemarkEnd(const Interpreter& in, Position p) {
  const Position limit = ScanLimit(in, p);
  while (p < limit && in.image.Byte(p) != kCarriageReturn) ++p;
  return p;
}

// The ":" or CR ending the statement at p (CR only when `colonEnds` is false).
Position StatementEnd(const Interpreter& in, Position p, bool colonEnds) {
  const Position limit = ScanLimit(in, p);
  while (p < limit) {
    const std::uint8_t b = in.image.Byte(p);
    if (b == kCarriageReturn || (b == tok::kColon && colonEnds)) return p;
    if (b == tok::kRem) return RemarkEnd(in, p);
    p = NextUnit(in, p);
  }
  return limit;
}

}  // namespace

Position ScanLimit(const Interpreter& in, Position p) {
  if (InProgram(in, p)) return in.ProgramEnd();
  if (p >= machine::kLineRecord && p < machine::kLineRecord + machine::kLineRecordBytes) {
    return static_cast<Position>(machine::kLineRecord + machine::kLineRecordBytes);
  }
  return 0xFFFF;
}

Position NextUnit(const Interpreter& in, Position p) {
  const std::uint8_t b = in.image.Byte(p);
  if (b == tok::kLineReference) return static_cast<Position>(p + 3);
  if (b != kQuote) return static_cast<Position>(p + 1);
  // A string ends after its closing quote; an unclosed one at the CR.
  const Position limit = ScanLimit(in, p);
  for (++p; p < limit; ++p) {
    const std::uint8_t c = in.image.Byte(p);
    if (c == kQuote) return static_cast<Position>(p + 1);
    if (c == kCarriageReturn) return p;
  }
  return limit;
}

void SkipRestOfStatement(Interpreter& in, bool inRemark) {
  const Position p = in.exec.textPointer;
  in.exec.textPointer = inRemark ? RemarkEnd(in, p) : StatementEnd(in, p, true);
}

void SkipToLineEnd(Interpreter& in) {
  in.exec.textPointer = StatementEnd(in, in.exec.textPointer, false);
}

void SkipStatement(Interpreter& in) {
  SkipRestOfStatement(in, false);
}

NextStep FindNextStatement(const Interpreter& in, Position p, std::uint8_t terminator) {
  for (;;) {
    const std::uint8_t b = in.image.Byte(p++);
    if (b == tok::kColon) return {NextStep::kStatement, p, terminator};
    if (b == kCarriageReturn) {
      const Position record = p;
      if (program::IsEndMarker(in, record)) return {NextStep::kEnded, record, kCarriageReturn};
      // A scan that overran its line's CR ends with the program.
      if (InProgram(in, static_cast<Position>(record - 1)) && record >= in.ProgramEnd()) {
        return {NextStep::kEnded, record, kCarriageReturn};
      }
      return {NextStep::kStatement, program::RecordText(record), kCarriageReturn};
    }
    // The end of a THEN part: the ELSE part that follows is not run.
    if (b != terminator) return {NextStep::kSyntaxError, p, terminator};
    p = StatementEnd(in, p, false);
  }
}

bool NextStatementStart(Interpreter& in) {
  const NextStep step = FindNextStatement(in, in.exec.textPointer, in.exec.statementTerminator);
  in.exec.textPointer = step.position;
  in.exec.statementTerminator = step.terminator;
  if (step.outcome == NextStep::kSyntaxError) RaiseError(err::kSyntax);
  return step.outcome == NextStep::kStatement;
}

std::uint8_t FindStatement(Interpreter& in, std::uint8_t a, std::uint8_t b) {
  bool inRemark = false;
  for (;;) {
    SkipRestOfStatement(in, inRemark);
    if (!NextStatementStart(in)) return 0;
    const std::uint8_t first = PeekChar(in);
    if (first == kCarriageReturn || first == tok::kColon) continue;  // an empty statement
    ++in.exec.textPointer;
    if (first == a || first == b) return first;
    inRemark = first == tok::kRem;
  }
}

namespace {

// TerminatorAt's search of the line from its start, which must first find
// the line from the start of the program.
std::uint8_t TerminatorInLine(Interpreter& in, Position p) {
  Position q = program::RecordText(program::FindLineAt(in, p));
  while (q < p) {
    const std::uint8_t b = in.image.Byte(q);
    if (b == tok::kThen || b == tok::kElse) return tok::kElse;
    if (b == kCarriageReturn || b == tok::kRem) break;
    q = NextUnit(in, q);
  }
  return kCarriageReturn;
}

}  // namespace

// In the stored program the answer is remembered, so that a RETURN into the
// middle of a line costs the same in a long program as in a short one.
std::uint8_t TerminatorAt(Interpreter& in, Position p) {
  if (StartsLine(in, p)) return kCarriageReturn;
  machine::CachedTerminator& e = in.caches.TerminatorSlot(p);
  if (e.generation == in.caches.generation && e.position == p) return e.terminator;
  const std::uint8_t terminator = TerminatorInLine(in, p);
  if (in.InStoredProgram(p)) e = {in.caches.generation, p, terminator};
  return terminator;
}

}  // namespace tarn::exec
