// A machine with an empty program for the program-store tests, and a small
// notation for stored bytes:
//
//   <9B>    the byte 9Bh (tokens are written by number, not looked up)
//   #100    a line reference to 100 (97h, low byte, high byte)
//   other   the character itself
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/control_stack.h"
#include "machine/interpreter.h"
#include "machine/raise_error.h"
#include "program/lister.h"
#include "program/store.h"
#include "program/tokenizer.h"
#include "tests/support/test_machine.h"

namespace tarn::program::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Notation(std::string_view s) {
  Bytes out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<' && i + 3 < s.size() && s[i + 3] == '>') {
      out.push_back(
          static_cast<std::uint8_t>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
      i += 4;
    } else if (s[i] == '#' && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') {
      unsigned n = 0;
      for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + unsigned(s[i] - '0');
      out.push_back(0x97);
      out.push_back(static_cast<std::uint8_t>(n));
      out.push_back(static_cast<std::uint8_t>(n >> 8));
    } else {
      out.push_back(static_cast<std::uint8_t>(s[i++]));
    }
  }
  return out;
}

// The bytes in the readable form above, for failure messages.
inline std::string Readable(const Bytes& b) {
  std::string s;
  char hex[8];
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == 0x97 && i + 2 < b.size()) {
      s += "#" + std::to_string(b[i + 1] | (b[i + 2] << 8));
      i += 2;
    } else if (b[i] >= 0x80 || b[i] < 0x20 || b[i] == '<' || b[i] == '#') {
      std::snprintf(hex, sizeof hex, "<%02X>", b[i]);
      s += hex;
    } else {
      s += static_cast<char>(b[i]);
    }
  }
  return s;
}

// The error code a call raises, or nullopt.
template <typename F>
std::optional<machine::ErrorCode> ErrorOf(F&& f) {
  try {
    f();
  } catch (const machine::BasicError& e) {
    return e.code;
  }
  return std::nullopt;
}

class ProgramMachine : public tarn::testing::TestMachine {
 public:
  bool Tokenize(std::string_view text) {
    Type(text);
    return program::Tokenize(in);
  }
  // The text bytes of LineRecord, without the CR.
  Bytes RecordText() const {
    const int length = in.image.Byte(machine::kLineRecord);
    const std::uint8_t* p = in.image.At(machine::kLineRecord);
    return Bytes(p + 3, p + length - 1);
  }
  // Types a numbered line and stores it.
  void Enter(std::string_view text) {
    ASSERT_TRUE(Tokenize(text)) << text;
    InsertLine(in);
  }
  void EnterAll(std::initializer_list<std::string_view> lines) {
    for (const std::string_view l : lines) Enter(l);
  }
  std::vector<std::uint16_t> LineNumbers() const {
    std::vector<std::uint16_t> n;
    for (platform::Position r = in.ProgramStart(); !IsEndMarker(in, r); r = NextRecord(in, r)) {
      n.push_back(RecordNumber(in, r));
    }
    return n;
  }
  platform::Position Record(std::uint16_t n) { return FindExactLine(in, n); }
  Bytes TextOf(std::uint16_t n) {
    const platform::Position r = Record(n);
    const std::uint8_t* p = in.image.At(r);
    return Bytes(p + 3, p + RecordLength(in, r) - 1);
  }
  std::string ListedRecord(platform::Position record) {
    const int n = ListLine(in, record, machine::kListBuffer);
    const char* p = reinterpret_cast<const char*>(in.image.At(machine::kListBuffer));
    EXPECT_EQ(in.image.Byte(static_cast<platform::Position>(machine::kListBuffer + n)), 0x0D);
    return std::string(p, static_cast<std::size_t>(n));
  }
  std::string Listed(std::uint16_t n) { return ListedRecord(Record(n)); }
  // The whole program area, end marker included.
  Bytes Image() const {
    const std::uint8_t* p = in.image.At(in.ProgramStart());
    return Bytes(p, p + (in.ProgramEnd() - in.ProgramStart() + 1));
  }
};

}  // namespace tarn::program::testing
