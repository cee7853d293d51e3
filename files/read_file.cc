// READ #: items read from a channel into variables, with the end-of-file
// branch: when the data ends, the rest of the statement is skipped and the
// statements after it on the line run; otherwise the rest of the line is.
#include "exec/run_loop.h"
#include "exec/statement_scan.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "files/channel_io.h"
#include "files/channel_number.h"
#include "files/channels.h"
#include "files/record_number.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"

namespace tarn::files {

using platform::Position;

namespace {

using machine::RaiseError;
namespace err = machine::err;

constexpr int kLongestItem = machine::kLineBufferChars + 1;  // with its CR

// ReadItem: the next item of channel n into lineBuffer, ended by its CR.
// Returns the bytes stored with the CR, or 0 when the data has ended.
int ReadItem(Interpreter& in, int n, bool recordNamed) {
  if (!ChannelOpen(in, n)) RaiseError(err::kReadNotOpen);
  LoadChannel(in, n);
  if ((WorkingByte(in, field::kAccessMode) & access::kRead) == 0) {
    RaiseError(err::kWriteOnlyChannel);
  }
  if (const std::uint16_t r = WorkingWord(in, field::kPendingRecord); r != 0) {
    PositionRecord(in, r);
  }
  if (!recordNamed) {
    const std::uint8_t s = WorkingByte(in, field::kStatus);
    if (s == status::kWriting) RaiseError(err::kReadAfterWrite);
    if (s == status::kEndOfFile) RaiseError(err::kReadPastEnd);
    // A block that is not there leaves 1Ah bytes, which end the data below.
    if (s != status::kReading) ReadFirstBlock(in);
  }
  int count = 0;
  for (;;) {
    const std::uint8_t b = GetByte(in);
    if (b == kPadding) continue;
    if (b == kEndOfData || b == 0x00) {
      SetWorkingByte(in, field::kStatus, RecordStatus(status::kEndOfFile, recordNamed));
      StoreChannel(in, n);
      return 0;
    }
    if (count == kLongestItem) RaiseError(err::kLineLengthOption);
    in.image.SetByte(static_cast<Position>(machine::kLineBuffer + count++), b);
    if (b == kCR) {
      GetByte(in);  // the line feed, not looked at
      break;
    }
  }
  if (IsRandom(in)) {
    SetWorkingWord(in, field::kRecordRemaining,
                   static_cast<std::uint16_t>(WorkingWord(in, field::kRecordRemaining) - count));
  }
  SetWorkingByte(in, field::kStatus, RecordStatus(status::kReading, recordNamed));
  StoreChannel(in, n);
  return count;
}

void AssignItem(Interpreter& in, const expr::VariableRef& ref, int count) {
  const std::uint16_t length = static_cast<std::uint16_t>(count - 1);
  if (!ref.isString) {
    const number::ParseResult r = number::ParseNumber(in.image.At(machine::kLineBuffer), length);
    if (!r.ok) RaiseError(err::kTypeMismatch);
    r.value.Store(in.image.At(ref.number));
    return;
  }
  // Through the stack, so that the string is stored as LET stores it.
  machine::PushBytes(in, length);
  for (std::uint16_t k = 0; k < length; ++k) {
    in.image.SetByte(expr::StackStringChar(in, length, k),
                     in.image.Byte(static_cast<Position>(machine::kLineBuffer + k)));
  }
  expr::StoreStackString(in, length, ref.chars, ref.lengthField, ref.room, ref.substring);
  expr::PopString(in, length);
}

}  // namespace

// READ #n [, r]; variable {, variable}
void ReadFileStatement(Interpreter& in) {
  machine::RequireProgramMode(in);
  const int n = ParseOpenChannel(in, err::kReadNotOpen);
  const bool recordNamed = ParseRecordNumber(in, n) != 0;
  do {
    // The reference first: its subscripts may run code that reads lines.
    const expr::VariableRef ref = expr::ReferenceVariable(in);
    if (!ref.present) RaiseError(err::kSyntax);
    const int count = ReadItem(in, n, recordNamed);
    if (count == 0) {
      exec::SkipStatement(in);
      return;
    }
    AssignItem(in, ref, count);
  } while (machine::SkipIfComma(in));
  exec::SkipToLineEnd(in);
}

}  // namespace tarn::files
