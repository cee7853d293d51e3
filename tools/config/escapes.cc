/*
 * Converts between raw bytes and escaped text in both directions, and reads numbers. ParseEscaped
 * and FormatEscaped use the same escapes, so formatted text parses back to the bytes it came from.
 * ParseNumber keeps text that is no number (false) apart from a number out of range (ConfigError),
 * so a caller can still read the former as something else.
 */
#include "tools/config/escapes.h"

#include <cctype>
#include <cstdio>

#include "tools/config/config_error.h"

namespace tarn::config {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Bytes ParseEscaped(std::string_view text) {
  Bytes out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      out.push_back(static_cast<std::uint8_t>(c));
      continue;
    }
    // Moves on to the character that selects the escape.
    if (++i == text.size())
      Fail("escaped text \"" + std::string(text) + "\" ends with a backslash");
    switch (text[i]) {
      case 'e':
        out.push_back(0x1B);
        break;
      case 'r':
        out.push_back(0x0D);
        break;
      case 'n':
        out.push_back(0x0A);
        break;
      case 't':
        out.push_back(0x09);
        break;
      case 'b':
        out.push_back(0x08);
        break;
      case 'a':
        out.push_back(0x07);
        break;
      case '\\':
        out.push_back('\\');
        break;
      case 'x': {
        // Each position is checked before it is read, so \x4 at the end of the text gives lo = -1
        // and is refused. For \x41 the digits 4 and 1 make 65.
        int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) Fail("\\x needs two hex digits in \"" + std::string(text) + "\"");
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        // Leaves i on the second digit; the loop's own step then passes it.
        i += 2;
        break;
      }
      default:
        Fail(std::string("unknown escape \\") + text[i] + " in \"" + std::string(text) + "\"");
    }
  }
  return out;
}

std::string FormatEscaped(const std::uint8_t* bytes, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t b = bytes[i];
    switch (b) {
      case 0x1B:
        out += "\\e";
        continue;
      case 0x0D:
        out += "\\r";
        continue;
      case 0x0A:
        out += "\\n";
        continue;
      case 0x09:
        out += "\\t";
        continue;
      case 0x08:
        out += "\\b";
        continue;
      case 0x07:
        out += "\\a";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      default:
        break;
    }
    // The named escapes have already continued with the next byte, so a backslash does not get
    // here.
    if (b >= 0x20 && b < 0x7F && b != '"') {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

bool ParseNumber(std::string_view text, std::uint32_t max, std::uint32_t& value) {
  int base = 10;
  std::size_t i = 0;
  // A bare 0x is too short for this test; it is read as decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  }
  if (i == text.size()) return false;
  std::uint64_t v = 0;
  for (; i < text.size(); ++i) {
    int d = base == 16 ? HexDigit(text[i])
                       : (std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0' : -1);
    if (d < 0) return false;
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // Holding the value at 2^32 keeps it above any max, and the next step still fits in 64 bits. A
    // very long number therefore cannot wrap round into the range.
    if (v > 0xFFFFFFFFu) v = 0xFFFFFFFFu + 1ull;
  }
  if (v > max) Fail(std::string(text) + " is out of range (0 to " + std::to_string(max) + ")");
  value = static_cast<std::uint32_t>(v);
  return true;
}

}  // namespace tarn::config
