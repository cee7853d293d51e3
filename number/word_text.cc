// Small 16-bit conversions: WordToText and ParseLineNumber.
#include "machine/error_codes.h"
#include "machine/raise_error.h"
#include "number/convert.h"

namespace tarn::number {
namespace {

// The five positions of w, leading zeros as blanks; returns the first digit's index.
int PadDigits(std::uint16_t w, char (&five)[5]) {
  static constexpr std::uint16_t kPowers[5] = {10000, 1000, 100, 10, 1};
  // For 0 no digit sets first, so it keeps pointing at the last position, where the single 0
  // stands.
  int first = 4;
  bool seen = false;
  for (int i = 0; i < 5; ++i) {
    int digit = 0;
    while (w >= kPowers[i]) {
      w = static_cast<std::uint16_t>(w - kPowers[i]);
      ++digit;
    }
    if (digit != 0 && !seen) {
      seen = true;
      first = i;
    }
    // Zeros after the first nonzero digit are kept: 305 gives two blanks and 305, with first = 2.
    five[i] = seen || i == 4 ? static_cast<char>('0' + digit) : ' ';
  }
  return first;
}

}  // namespace

// Returns the number of characters written, with no terminator: for 305, five with kPad and three
// otherwise.
int WordToText(std::uint16_t w, WordTextMode mode, char* out) {
  char five[5];
  const int first = mode == WordTextMode::kPad ? 0 : PadDigits(w, five);
  if (mode == WordTextMode::kPad) PadDigits(w, five);
  for (int i = first; i < 5; ++i) *out++ = five[i];
  return 5 - first;
}

// Higher digits are dropped but still count as seen: 1005 gives 005, while 5 gives two blanks and
// 5.
void WordToText3(std::uint16_t w, char* out) {
  char five[5];
  PadDigits(w, five);
  for (int i = 2; i < 5; ++i) *out++ = five[i];
}

// Blanks between and after digits are consumed too: "1 0 A" gives 10 and position 4.
LineNumberResult ParseLineNumber(const std::uint8_t* text, std::size_t length) {
  std::size_t pos = 0;
  auto skip_blanks = [&] {
    while (pos < length && text[pos] == ' ') ++pos;
  };
  // Past the end this yields a carriage return, which is no digit and so ends the loop.
  auto at = [&] { return pos < length ? text[pos] : kCarriageReturn; };
  skip_blanks();
  if (at() < '0' || at() > '9') return {false, 0, 0};
  std::uint32_t value = 0;
  while (at() >= '0' && at() <= '9') {
    value = value * 10 + static_cast<std::uint32_t>(at() - '0');
    // Tested after each digit, so value never exceeds 655359 and cannot overflow 32 bits.
    if (value > 65535) machine::RaiseError(machine::err::kIntegerRange);
    ++pos;
    skip_blanks();
  }
  return {true, static_cast<std::uint16_t>(value), pos};
}

}  // namespace tarn::number
