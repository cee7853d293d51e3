/*
 * Reads one escape sequence at the front of the given bytes as a scan code. MatchPcKey chooses the
 * form by the second byte, MatchCsi parses parameters up to the final byte, and the letter and
 * number tables supply a pair of codes from which Result picks. No state is kept between calls:
 * after kNeedMore the same bytes must be passed again, from the ESC on, with more added.
 */
#include "platform/host_keys.h"

#include <array>

namespace tarn::platform {

namespace {

// A sequence longer than this is not one a terminal sends for a key.
constexpr std::size_t kLongestSequence = 16;

// A code of 0 marks a combination without a key, which Result reports as kDropped: Shift-Tab has a
// plain code but no control one.
struct KeyCodes {
  std::uint8_t plain = 0, control = 0;
};

// Keys named by a final letter: ESC [ x, ESC [ 1 ; m x and ESC O x.
KeyCodes LetterKey(std::uint8_t letter) {
  switch (letter) {
    case 'A':
      return {0x48, 0x8D};
    case 'B':
      return {0x50, 0x91};
    case 'C':
      return {0x4D, 0x74};
    case 'D':
      return {0x4B, 0x73};
    case 'H':
      return {0x47, 0x77};
    case 'F':
      return {0x4F, 0x75};
    case 'P':
      return {0x3B, 0x5E};
    case 'Q':
      return {0x3C, 0x5F};
    case 'R':
      return {0x3D, 0x60};
    case 'S':
      return {0x3E, 0x61};
    case 'Z':
      return {0x0F, 0};
    default:
      return {};
  }
}

// Keys named by a number: ESC [ n ~ and ESC [ n ; m ~.
KeyCodes NumberKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return {0x47, 0x77};
    case 2:
      return {0x52, 0x92};
    case 3:
      return {0x53, 0x93};
    case 4:
    case 8:
      return {0x4F, 0x75};
    case 5:
      return {0x49, 0x84};
    case 6:
      return {0x51, 0x76};
    case 11:
      return {0x3B, 0x5E};
    case 12:
      return {0x3C, 0x5F};
    case 13:
      return {0x3D, 0x60};
    case 14:
      return {0x3E, 0x61};
    case 15:
      return {0x3F, 0x62};
    case 17:
      return {0x40, 0x63};
    case 18:
      return {0x41, 0x64};
    case 19:
      return {0x42, 0x65};
    case 20:
      return {0x43, 0x66};
    case 21:
      return {0x44, 0x67};
    case 23:
      return {0x85, 0x89};
    case 24:
      return {0x86, 0x8A};
    default:
      return {};
  }
}

PcKeyMatch Result(KeyCodes codes, bool control, std::size_t length) {
  const std::uint8_t code = control ? codes.control : codes.plain;
  if (code == 0) return {PcKeyMatch::kDropped, 0, length};
  return {PcKeyMatch::kKey, code, length};
}

// ESC [ parameters final.  Parameters are digits separated by ";"; the
// second one is the modifier (5 = Ctrl).
PcKeyMatch MatchCsi(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3) return {PcKeyMatch::kNeedMore};
  if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A..E
    if (bytes.size() < 4) return {PcKeyMatch::kNeedMore};
    const std::uint8_t f = bytes[3];
    // The codes run in letter order: C gives 3Bh + 2 = 3Dh, which is F3.
    if (f >= 'A' && f <= 'E')
      return {PcKeyMatch::kKey, static_cast<std::uint8_t>(0x3B + f - 'A'), 4};
    return {PcKeyMatch::kDropped, 0, 4};
  }
  // ESC [ 3 ; 5 ~ leaves params {3, 5} and count 1, so NumberKey(3) supplies its control code 93h
  // and the length is 6. Parameters past the second are skipped.
  std::array<int, 2> params{0, 0};
  std::size_t count = 0;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if (b >= '0' && b <= '9') {
      if (count < params.size()) params[count] = params[count] * 10 + (b - '0');
      if (params[0] > 999) params[0] = 999;
      continue;
    }
    if (b == ';') {
      ++count;
      continue;
    }
    if (b >= 0x20 && b <= 0x3F) continue;  // other parameter and intermediate bytes
    const std::size_t length = i + 1;
    // A byte that can neither continue nor end the sequence breaks it off and is consumed with it.
    if (b < 0x40 || b > 0x7E) return {PcKeyMatch::kDropped, 0, length};
    const bool control = count >= 1 && params[1] == 5;
    // A missing, empty or 1 modifier counts as plain. Others, such as the 2 in ESC [ 1 ; 2 A, drop
    // all six bytes instead of passing for the unmodified key.
    const bool plain = count == 0 || params[1] <= 1;
    if (!control && !plain) return {PcKeyMatch::kDropped, 0, length};
    if (b == '~') return Result(NumberKey(params[0]), control, length);
    // Before a letter the first parameter may be absent or 1; ESC [ 2 A is dropped rather than
    // read as Up.
    if (params[0] > 1) return {PcKeyMatch::kDropped, 0, length};
    return Result(LetterKey(b), control, length);
  }
  // Without this limit a sequence that never ends would ask for more bytes forever.
  if (bytes.size() >= kLongestSequence) return {PcKeyMatch::kDropped, 0, bytes.size()};
  return {PcKeyMatch::kNeedMore};
}

}  // namespace

PcKeyMatch MatchPcKey(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return {PcKeyMatch::kNeedMore};
  if (bytes[1] == '[') return MatchCsi(bytes);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) return {PcKeyMatch::kNeedMore};
    // This form carries no modifier, so the plain code is taken; a letter missing from the table
    // drops all three bytes.
    return Result(LetterKey(bytes[2]), false, 3);
  }
  // Length 1 covers the ESC alone, leaving the byte after it to be read on its own.
  return {PcKeyMatch::kPlain, 0, 1};
}

}  // namespace tarn::platform
