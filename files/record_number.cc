/*
 * Parses the optional record number and leaves it in channel n's record, where READ # later
 * positions by it if it is nonzero.
 */
#include "files/record_number.h"

#include "expr/evaluator.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::files {

using platform::Position;

std::uint16_t ParseRecordNumber(Interpreter& in, int n) {
  std::uint16_t r = 0;
  if (machine::SkipIfComma(in)) {
    if (machine::PeekChar(in) == ',') machine::RaiseError(machine::err::kSyntax);
    r = expr::EvaluateWord(in);
    if (machine::PeekChar(in) == ',') machine::RaiseError(machine::err::kSyntax);
  }
  machine::ExpectChar(in, ';');
  // Stored even when 0, which clears a number left by an earlier statement.
  in.image.SetWord(static_cast<Position>(ChannelRecord(n) + field::kPendingRecord), r);
  return r;
}

}  // namespace tarn::files
