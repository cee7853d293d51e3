// Helpers shared by the number tests: numbers from text, text from numbers,
// and operation outcomes that carry the error code instead of throwing.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

#include "machine/raise_error.h"
#include "number/convert.h"
#include "number/decimal.h"

namespace tarn::number::testing {

using machine::DecimalNumber;
using machine::kDigits;
using machine::PrintFormat;

// The number read from s; the text must be a valid number.
inline DecimalNumber N(const char* s) {
  const ParseResult r = ParseNumber(reinterpret_cast<const std::uint8_t*>(s), std::strlen(s));
  if (!r.ok) throw std::runtime_error(std::string("not a number: ") + s);
  return r.value;
}

// The free-format text of x.
inline std::string Text(const DecimalNumber& x) {
  char out[32];
  const int length = FormatNumber(x, PrintFormat{}, out);
  return std::string(out, static_cast<std::size_t>(length));
}

// The bytes of x in hexadecimal, for failure messages.
inline std::string Hex(const DecimalNumber& x) {
  static const char* kHex = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : x.bytes) {
    s += kHex[b >> 4];
    s += kHex[b & 15];
    s += ' ';
  }
  return s;
}

struct Outcome {
  DecimalNumber value;
  int error;  // 0 when the operation succeeded
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Op>
Outcome Attempt(Op op) {
  try {
    DecimalNumber r;
    op(r);
    return {r, 0};
  } catch (const machine::BasicError& e) {
    return {DecimalNumber{}, e.code};
  }
}

// The error raised by f, or 0.
template <typename F>
int ErrorOf(F f) {
  try {
    f();
    return 0;
  } catch (const machine::BasicError& e) {
    return e.code;
  }
}

inline const char* Pick(const char* result12, const char* result8) {
  return kDigits == 12 ? result12 : result8;
}

}  // namespace tarn::number::testing
