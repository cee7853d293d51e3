// Renumbering: the line references first (while the old numbers still find
// their lines), then the numbers.
#include "machine/text.h"
#include "program/store.h"

namespace tarn::program {

using platform::Position;

namespace {

namespace tok = machine::tok;

// Rewrites the references in one line's text.  Strings, REM text and the
// text after a direct command are left alone: a character 97h typed there is
// not a reference.  References are stepped over whole, so their number bytes
// are never taken for a marker or a quote.
bool RenumberReferences(Interpreter& in, Position record) {
  bool lost = false;
  const Position end = static_cast<Position>(NextRecord(in, record) - 1);  // the CR
  Position p = RecordText(record);
  while (p < end) {
    const std::uint8_t b = in.image.Byte(p);
    if (b == machine::kQuote) {
      ++p;
      while (p < end && in.image.Byte(p) != machine::kQuote) ++p;
      ++p;
    } else if (b == tok::kRem || (b >= tok::kFirstCommand && b <= tok::kLastCommand)) {
      break;
    } else if (b == tok::kLineReference && p + 2 < end) {
      const Position number = static_cast<Position>(p + 1);
      const FoundLine target = FindLine(in, in.image.Word(number));
      if (target.outcome == FindOutcome::Exact) {
        in.image.SetWord(number, target.renumbered);
      } else {
        in.image.SetWord(number, 0);
        lost = true;
      }
      p = static_cast<Position>(p + 3);
    } else {
      ++p;
    }
  }
  return lost;
}

}  // namespace

bool Renumber(Interpreter& in) {
  // No line is numbered 65535, so this walks the whole program and checks
  // that renumberStart + lines x renumberStep fits (error 34).
  FindLine(in, 0xFFFF);
  bool lost = false;
  for (Position r = in.ProgramStart(); !IsEndMarker(in, r); r = NextRecord(in, r)) {
    lost = RenumberReferences(in, r) || lost;
  }
  std::uint16_t number = in.prog.renumberStart;
  for (Position r = in.ProgramStart(); !IsEndMarker(in, r); r = NextRecord(in, r)) {
    in.image.SetWord(static_cast<Position>(r + 1), number);
    number = static_cast<std::uint16_t>(number + in.prog.renumberStep);
  }
  // Line numbers and references changed in place.
  in.caches.Invalidate();
  return lost;
}

}  // namespace tarn::program
