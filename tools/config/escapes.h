// Terminal strings and other byte strings are written as escaped text:
//
//   \e  ESC (1Bh)     \r  CR       \n  LF      \t  TAB     \b  BS
//   \a  BEL           \\  a backslash          \xNN  any byte (two hex digits)
//
// every other character stands for itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::config {

using Bytes = std::vector<std::uint8_t>;

// Escaped text to bytes; ConfigError on an unknown or incomplete escape.
Bytes ParseEscaped(std::string_view text);
// Bytes to escaped text: printable ASCII as is (backslash doubled, and the
// double quote as \x22 so that the text can be shown between quotes), the
// named control characters by name, anything else as \xNN.
std::string FormatEscaped(const std::uint8_t* bytes, std::size_t n);
inline std::string FormatEscaped(const Bytes& b) {
  return FormatEscaped(b.data(), b.size());
}

// A number in decimal or 0x hex, within [0, max]; false when the text is
// not a number at all.  ConfigError when it is a number out of range.
bool ParseNumber(std::string_view text, std::uint32_t max, std::uint32_t& value);

}  // namespace tarn::config
