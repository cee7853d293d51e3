// The tokenizer.  A typed line is read from lineBuffer and written to
// LineRecord; keywords are looked up in the KeywordTable in table order and
// the first entry that matches is taken.  A matched keyword becomes a token
// only when it is set off from its neighbours (the acceptance rule below);
// otherwise its characters stay text, so FORI=1TO10 is an assignment.
//
//   matched keyword                       accepted when
//   one input character (":", "+", ...)   always
//   >= <= <> CM= CP= LL= ML= CU=          always
//   anything else                         the raw character before it is one
//                                         of - + * / ^ = , ; blank > < (
//                                         and it is FN, or the raw character
//                                         after it is : blank ( or CR
#include "program/tokenizer.h"

#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/keyword_table.h"

namespace tarn::program {

using platform::Position;

namespace {

namespace tok = machine::tok;
using machine::kLineBuffer;
using machine::kLineRecord;

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kDot = '.';
// The typed line ends with its CR at kLineBuffer + kLineBufferChars at the
// latest; that byte and any beyond it read as CR, so a line handed over
// without one cannot run into the record being written.
constexpr std::uint32_t kLineBufferLimit = kLineBuffer + machine::kLineBufferChars;
constexpr std::uint32_t kNoLimit = 0x10000;

std::uint8_t Fold(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 0x20) : c;
}

bool IsDigit(std::uint8_t c) {
  return c >= '0' && c <= '9';
}

std::uint8_t ByteAt(const Interpreter& in, std::uint32_t p, std::uint32_t limit) {
  return p >= limit ? kCR : in.image.Byte(static_cast<Position>(p));
}

// ParseLineNumber on a position: p is left after the number and its
// trailing blanks, or unchanged when no digit follows the blanks.
std::optional<std::uint16_t> ParseLineNumberAt(const Interpreter& in, std::uint32_t& p,
                                               std::uint32_t limit) {
  std::uint32_t q = p;
  while (ByteAt(in, q, limit) == kBlank) ++q;
  if (!IsDigit(ByteAt(in, q, limit))) return std::nullopt;
  std::uint32_t value = 0;
  for (;;) {
    const std::uint8_t c = ByteAt(in, q, limit);
    if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      if (value > 0xFFFF) machine::RaiseError(machine::err::kIntegerRange);
    } else if (c != kBlank) {
      break;
    }
    ++q;
  }
  p = q;
  return static_cast<std::uint16_t>(value);
}

bool BreaksBefore(std::uint8_t c) {
  switch (c) {
    case '-':
    case '+':
    case '*':
    case '/':
    case '^':
    case '=':
    case ',':
    case ';':
    case kBlank:
    case '>':
    case '<':
    case '(':
      return true;
    default:
      return false;
  }
}

bool BreaksAfter(std::uint8_t c) {
  return c == ':' || c == kBlank || c == '(' || c == kCR;
}

bool AlwaysAccepted(std::uint8_t token) {
  switch (token) {
    case tok::kGreaterEqual:
    case tok::kLessEqual:
    case tok::kNotEqual:
    case tok::kSetCM:
    case tok::kSetCP:
    case tok::kSetLL:
    case tok::kSetML:
    case tok::kSetCU:
      return true;
    default:
      return false;
  }
}

// DIR, the word operators and the symbols cannot be shortened with ".".
bool Abbreviable(std::uint8_t token) {
  return token < 0xD8 || token > 0xE8;
}

bool TakesLineReferences(std::uint8_t token) {
  switch (token) {
    case tok::kGoto:
    case tok::kGosub:
    case tok::kErrset:
    case tok::kExit:
    case tok::kRestore:
    case tok::kThen:
    case tok::kElse:
      return true;
    default:
      return false;
  }
}

struct KeywordMatch {
  const Keyword* keyword = nullptr;
  std::uint32_t end = 0;  // the first input position after the keyword
};

// The first KeywordTable entry whose characters are the next input
// characters (blanks between them skipped; a "." stands for the rest).
KeywordMatch MatchKeyword(const Interpreter& in, std::uint32_t start) {
  for (const Keyword& k : KeywordTable()) {
    std::uint32_t q = start;
    bool matched = true;
    for (std::size_t i = 0; i < k.spelling.size(); ++i) {
      if (i > 0) {
        while (ByteAt(in, q, kLineBufferLimit) == kBlank) ++q;
      }
      const std::uint8_t c = Fold(ByteAt(in, q, kLineBufferLimit));
      if (c == static_cast<std::uint8_t>(k.spelling[i])) {
        ++q;
        continue;
      }
      if (c == kDot && Abbreviable(k.token)) {
        ++q;
        break;
      }
      matched = false;
      break;
    }
    if (matched) return {&k, q};
  }
  return {};
}

bool Accepted(const Interpreter& in, const KeywordMatch& m, std::uint32_t start) {
  const std::uint8_t token = m.keyword->token;
  if (m.end - start == 1 || AlwaysAccepted(token)) return true;
  // kLineBufferBlank makes the character before the first column a blank.
  if (!BreaksBefore(in.image.Byte(static_cast<Position>(start - 1)))) return false;
  return token == tok::kFn || BreaksAfter(ByteAt(in, m.end, kLineBufferLimit));
}

// Appends bytes to LineRecord after its length byte and line number.
class RecordWriter {
 public:
  explicit RecordWriter(Interpreter& in) : in_(in) {}
  void Put(std::uint8_t b) {
    if (length_ >= machine::kLineRecordBytes) machine::RaiseError(machine::err::kLineTooLong);
    in_.image.SetByte(static_cast<Position>(kLineRecord + length_), b);
    ++length_;
  }
  int Length() const { return length_; }

 private:
  Interpreter& in_;
  int length_ = 3;
};

class Tokenizer {
 public:
  Tokenizer(Interpreter& in, bool numbered) : in_(in), out_(in), numbered_(numbered) {}

  // Tokenises from p to the CR; returns the record length.
  int Run(std::uint32_t p) {
    p_ = p;
    statementStart_ = true;
    for (;;) {
      while (Peek() < 0x21 && Peek() != kCR) ++p_;
      const std::uint8_t c = Peek();
      if (c == kCR) break;
      bool setsStart = false;
      if (c == kDot) {
        out_.Put(kDot);
        ++p_;
      } else if (const KeywordMatch m = MatchKeyword(in_, p_); m.keyword == nullptr) {
        PlainCharacter();
      } else if (!Accepted(in_, m, p_)) {
        if (statementStart_) out_.Put(tok::kLet);
        for (; p_ < m.end; ++p_) {
          if (Peek() != kBlank) out_.Put(Fold(Peek()));
        }
      } else {
        setsStart = AcceptedKeyword(m);
      }
      statementStart_ = setsStart;
    }
    out_.Put(kCR);
    return out_.Length();
  }

 private:
  std::uint8_t Peek() const { return ByteAt(in_, p_, kLineBufferLimit); }

  void PlainCharacter() {
    if (statementStart_) out_.Put(tok::kLet);
    const std::uint8_t c = Fold(Peek());
    out_.Put(c);
    ++p_;
    if (c != kQuote) return;
    for (std::uint8_t s; (s = Peek()) != kCR; ++p_) {
      out_.Put(s);
      if (s == kQuote) {
        ++p_;
        return;
      }
    }
  }

  void CopyRestOfLine() {
    for (; Peek() != kCR; ++p_) out_.Put(Peek());
  }

  // Returns whether the next item begins a statement.
  bool AcceptedKeyword(const KeywordMatch& m) {
    const std::uint8_t token = m.keyword->token;
    out_.Put(token);
    if (token == tok::kColon) {
      // The next keyword sees a blank before it.
      in_.image.SetByte(static_cast<Position>(p_), kBlank);
      p_ = m.end;
      return true;
    }
    p_ = m.end;
    const bool directCommand = token >= tok::kFirstCommand && token <= tok::kLastCommand;
    if (token == tok::kRem || directCommand || (token == kXeq && !numbered_)) {
      CopyRestOfLine();
      return false;
    }
    if (TakesLineReferences(token)) {
      while (Peek() == kBlank) ++p_;
      while (const auto n = ParseLineNumberAt(in_, p_, kLineBufferLimit)) {
        out_.Put(tok::kLineReference);
        out_.Put(static_cast<std::uint8_t>(*n));
        out_.Put(static_cast<std::uint8_t>(*n >> 8));
        if (Peek() != ',') break;
        ++p_;
      }
      return token == tok::kThen || token == tok::kElse;
    }
    return false;
  }

  static constexpr std::uint8_t kXeq = 0xB4;

  Interpreter& in_;
  RecordWriter out_;
  bool numbered_;
  std::uint32_t p_ = 0;
  bool statementStart_ = true;
};

}  // namespace

bool Tokenize(Interpreter& in) {
  in.image.SetByte(machine::kLineBufferBlank, kBlank);
  std::uint32_t p = kLineBuffer;
  while (ByteAt(in, p, kLineBufferLimit) < 0x21 && ByteAt(in, p, kLineBufferLimit) != kCR) ++p;
  const std::optional<std::uint16_t> number = ParseLineNumberAt(in, p, kLineBufferLimit);
  in.image.SetWord(kLineRecord + 1, number.value_or(0));
  Tokenizer tokenizer(in, number.has_value());
  const int length = tokenizer.Run(p);
  in.image.SetByte(kLineRecord, static_cast<std::uint8_t>(length));
  return number.has_value();
}

std::optional<std::uint16_t> ParseLineNumber(Interpreter& in) {
  std::uint32_t p = in.exec.textPointer;
  const std::optional<std::uint16_t> n = ParseLineNumberAt(in, p, kNoLimit);
  if (n) in.exec.textPointer = static_cast<Position>(p);
  return n;
}

}  // namespace tarn::program
