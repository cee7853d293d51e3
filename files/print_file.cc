// PRINT #: items written to a channel as text lines.
#include <array>

#include "exec/print.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "files/channel_io.h"
#include "files/channel_number.h"
#include "files/channels.h"
#include "files/record_number.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"

namespace tarn::files {

namespace {

using machine::RaiseError;
namespace err = machine::err;

constexpr std::uint16_t kLongestItem = 233;

// WriteItem: one item's text, then CR LF, on channel n.
void WriteItem(Interpreter& in, int n, bool recordNamed, const std::uint8_t* text,
               std::uint16_t length) {
  // The item's expression may have closed the channel (CLEAR in a function).
  if (!ChannelOpen(in, n)) RaiseError(err::kPrintNotOpen);
  // The steps below act on the working channel, so channel n is loaded into it first and stored
  // back last. This is done per item, so nothing in the working channel has to survive the
  // evaluation of the next item.
  LoadChannel(in, n);
  if ((WorkingByte(in, field::kAccessMode) & access::kWrite) == 0) {
    RaiseError(err::kReadOnlyChannel);
  }
  if (const std::uint16_t r = WorkingWord(in, field::kPendingRecord); r != 0) {
    PositionRecord(in, r);
  }
  // Without a record number, output to a channel that is still in its opened state goes after the
  // existing data. The status set below replaces kOpened once an item is written.
  if (!recordNamed && WorkingByte(in, field::kStatus) == status::kOpened) MoveToEndOfData(in);
  // The two extra bytes are CR and LF. The test comes before the first PutByte, so an item that
  // does not fit is not written in part: with 12 bytes remaining, 10 characters fit and 11 raise
  // kRecordOverflow.
  const std::uint32_t bytes = length + 2u;
  if (IsRandom(in) && (bytes > WorkingWord(in, field::kRecordLength) ||
                       bytes > WorkingWord(in, field::kRecordRemaining))) {
    RaiseError(err::kRecordOverflow);
  }
  for (std::uint16_t k = 0; k < length; ++k) PutByte(in, text[k]);
  PutByte(in, kCR);
  PutByte(in, kLF);
  SetWorkingByte(in, field::kStatus, RecordStatus(status::kWriting, recordNamed));
  if (IsRandom(in)) {
    SetWorkingWord(in, field::kRecordRemaining,
                   static_cast<std::uint16_t>(WorkingWord(in, field::kRecordRemaining) - bytes));
  }
  StoreChannel(in, n);
}

}  // namespace

// PRINT #n [, r]; item {, item}
void PrintFileStatement(Interpreter& in) {
  machine::RequireProgramMode(in);
  const int n = ParseOpenChannel(in, err::kPrintNotOpen);
  // Zero stands for no record number given.
  const std::uint16_t r = ParseRecordNumber(in, n);
  const bool recordNamed = r != 0;
  // Each statement starts from the default format again, so a format item has no effect beyond the
  // statement it stands in.
  in.expr.currentFormat = in.expr.defaultFormat;
  std::array<std::uint8_t, kLongestItem> text;
  do {
    // A format item writes no line. Other items are written as soon as they are evaluated, so an
    // error in a later one comes after the earlier ones have gone to the channel.
    if (machine::PeekChar(in) == '%') {
      exec::ParseFormatItem(in);
    } else if (expr::StartsStringExpression(in)) {
      const std::uint16_t length = expr::EvaluateString(in);
      // Tested before the copy, because text holds just kLongestItem bytes.
      if (length > kLongestItem) RaiseError(err::kLineTooLong);
      for (std::uint16_t k = 0; k < length; ++k) {
        text[k] = in.image.Byte(expr::StackStringChar(in, length, k));
      }
      // The characters are already in text, so the string can leave the stack before WriteItem
      // runs.
      expr::PopString(in, length);
      WriteItem(in, n, recordNamed, text.data(), length);
    } else {
      const machine::DecimalNumber x = expr::EvaluateNumber(in);
      char formatted[32];
      const int length = number::FormatNumber(x, in.expr.currentFormat, formatted);
      WriteItem(in, n, recordNamed, reinterpret_cast<const std::uint8_t*>(formatted),
                static_cast<std::uint16_t>(length));
    }
  } while (machine::SkipIfComma(in));
}

}  // namespace tarn::files
