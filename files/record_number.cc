#include "files/record_number.h"

#include "exec/raise_error.h"
#include "exec/text.h"
#include "expr/evaluator.h"

namespace tarn::files {

std::uint16_t ParseRecordNumber(Interpreter& in, int n) {
  std::uint16_t r = 0;
  if (exec::SkipIfComma(in)) {
    if (exec::PeekChar(in) == ',') exec::RaiseError(exec::err::kSyntax);
    r = expr::EvaluateWord(in);
    if (exec::PeekChar(in) == ',') exec::RaiseError(exec::err::kSyntax);
  }
  exec::ExpectChar(in, ';');
  in.image.SetWord(static_cast<Position>(ChannelRecord(n) + field::kPendingRecord), r);
  return r;
}

}  // namespace tarn::files
