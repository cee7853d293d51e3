// The lister: a stored line back to text.
//
//   byte                        listed as
//   LET (A3h)                   one blank; the word is never listed
//   "..."                       as stored, up to the closing quote
//   other bytes below 80h       as stored
//   97h lo hi                   the number in decimal; "," between references
//                               that follow one another
//   THEN ELSE TO STEP AND OR    blank, keyword, blank
//   NOT and statements
//   REM                         blank, REM (its text follows as stored)
//   other tokens                the keyword alone
//   80h and above, no keyword   the byte itself, so that the line reads back
//                               to the same bytes
//
// The text begins with the line number in five columns and a blank.
#include "program/lister.h"

#include <string_view>

#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/keyword_table.h"
#include "program/store.h"

namespace tarn::program {

using platform::Position;

using machine::ProgramState;

namespace {

namespace tok = machine::tok;

constexpr int kListedChars = 236;
constexpr std::uint8_t kCR = 0x0D;

bool IsStatement(std::uint8_t t) {
  return t >= tok::kFor && t <= tok::kLastStatement;
}

bool IsSetOffWord(std::uint8_t t) {
  switch (t) {
    case tok::kThen:
    case tok::kElse:
    case tok::kTo:
    case tok::kStep:
    case tok::kAnd:
    case tok::kOr:
    case tok::kNot:
      return true;
    default:
      return false;
  }
}

bool BlankBefore(std::uint8_t t) {
  return IsSetOffWord(t) || IsStatement(t);
}
bool BlankAfter(std::uint8_t t) {
  return IsSetOffWord(t) || (IsStatement(t) && t != tok::kRem);
}

class ListWriter {
 public:
  // With `raising`, a 237th character is error 31; without, it and all
  // after it are dropped and Overflowed() tells.
  ListWriter(Interpreter& in, Position out, bool raising) : in_(in), out_(out), raising_(raising) {}
  void Put(std::uint8_t c) {
    if (count_ >= kListedChars) {
      if (raising_) machine::RaiseError(machine::err::kLineTooLong);
      overflowed_ = true;
      return;
    }
    in_.image.SetByte(static_cast<Position>(out_ + count_), c);
    ++count_;
  }
  void PutText(std::string_view s) {
    for (const char c : s) Put(static_cast<std::uint8_t>(c));
  }
  // n in decimal, right-aligned in `width` columns (0: no padding).
  void PutNumber(std::uint16_t n, int width) {
    char digits[5];
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + n % 10);
      n = static_cast<std::uint16_t>(n / 10);
    } while (n != 0);
    for (int i = k; i < width; ++i) Put(' ');
    while (k > 0) Put(static_cast<std::uint8_t>(digits[--k]));
  }
  int Finish() {
    in_.image.SetByte(static_cast<Position>(out_ + count_), kCR);
    return count_;
  }
  bool Overflowed() const { return overflowed_; }

 private:
  Interpreter& in_;
  Position out_;
  bool raising_;
  bool overflowed_ = false;
  int count_ = 0;
};

void ListToken(Interpreter& in, ListWriter& w, std::uint8_t t) {
  const std::string_view spelling = KeywordSpelling(t);
  if (spelling.empty()) {
    w.Put(t);
    return;
  }
  ProgramState& prog = in.prog;
  if (t == tok::kFor) {
    if (prog.indentLevel + 2 < 27)
      prog.indentLevel = static_cast<std::uint8_t>(prog.indentLevel + 2);
    prog.forMark = true;
  } else if (t == tok::kNext) {
    if (prog.indentLevel >= 2) prog.indentLevel = static_cast<std::uint8_t>(prog.indentLevel - 2);
    prog.forMark = false;
  }
  if (BlankBefore(t)) w.Put(' ');
  w.PutText(spelling);
  if (BlankAfter(t)) w.Put(' ');
}

int List(Interpreter& in, Position record, ListWriter& w) {
  in.prog.forMark = false;
  w.PutNumber(RecordNumber(in, record), 5);

  const Position end = static_cast<Position>(NextRecord(in, record) - 1);
  Position p = RecordText(record);
  // Every line typed begins with LET or a statement, which list with a blank
  // first; any other first byte gets the blank here, so that the column
  // after the number (which LIST does not print) is always a blank.
  const std::uint8_t first = in.image.Byte(p);
  if (p < end && first != tok::kLet && !BlankBefore(first)) w.Put(' ');

  Position referenceEnd = 0;  // just after the last reference listed
  while (p < end) {
    const std::uint8_t b = in.image.Byte(p);
    if (b == kCR) break;
    if (b == tok::kLet) {
      w.Put(' ');
      ++p;
    } else if (b == machine::kQuote) {
      w.Put(b);
      for (++p; p < end;) {
        const std::uint8_t c = in.image.Byte(p);
        if (c == kCR) break;
        w.Put(c);
        ++p;
        if (c == machine::kQuote) break;
      }
    } else if (b < 0x80) {
      w.Put(b);
      ++p;
    } else if (b == tok::kLineReference && p + 2 < end) {
      if (p == referenceEnd) w.Put(',');
      w.PutNumber(in.image.Word(static_cast<Position>(p + 1)), 0);
      p = static_cast<Position>(p + 3);
      referenceEnd = p;
    } else {
      ListToken(in, w, b);
      ++p;
    }
  }
  return w.Finish();
}

}  // namespace

int ListLine(Interpreter& in, Position record, Position out) {
  ListWriter w(in, out, /*raising=*/true);
  return List(in, record, w);
}

int ListLineIfItFits(Interpreter& in, Position record, Position out) {
  ListWriter w(in, out, /*raising=*/false);
  const int length = List(in, record, w);
  return w.Overflowed() ? -1 : length;
}

}  // namespace tarn::program
