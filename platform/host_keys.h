// The keys a host terminal sends as escape sequences, read as the PC's
// extended keys.  A PC keyboard delivers such a key as a 0 byte followed by
// its scan code; a terminal sends ESC "[" ... or ESC "O" ... instead.  On a
// PC console the host console turns the one into the other:
//
//   sequence                      key            scan code
//   ESC [ A / B / C / D           Up Down Right Left   48h 50h 4Dh 4Bh
//   ESC O A / B / C / D           the same (application cursor mode)
//   ESC [ H, ESC O H, ESC [ 1 ~, ESC [ 7 ~   Home      47h
//   ESC [ F, ESC O F, ESC [ 4 ~, ESC [ 8 ~   End       4Fh
//   ESC [ 5 ~ / ESC [ 6 ~         PgUp PgDn            49h 51h
//   ESC [ 2 ~ / ESC [ 3 ~         Ins Del              52h 53h
//   ESC O P..S, ESC [ 11..15 ~, ESC [ [ A..E   F1-F5  3Bh-3Fh
//   ESC [ 17..21 ~                F6-F10               40h-44h
//   ESC [ 23 ~ / ESC [ 24 ~       F11 F12              85h 86h
//   ESC [ Z                       Shift-Tab            0Fh
//   with the Ctrl modifier (";5"): Home 77h, End 75h, PgUp 84h, PgDn 76h,
//                                  Left 73h, Right 74h
//
// A complete sequence not in the table is dropped whole, so that no stray
// "[1;2A" is typed into a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarn::platform {

inline constexpr std::uint8_t kEscape = 0x1B;

struct PcKeyMatch {
  enum Kind : std::uint8_t {
    kNeedMore,  // the bytes so far begin a sequence: wait for the rest
    kKey,       // a known sequence of `length` bytes: deliver 0, scanCode
    kDropped,   // a complete sequence of `length` bytes that names no PC key
    kPlain,     // not a sequence: the ESC stands for itself
  };
  Kind kind = kPlain;
  std::uint8_t scanCode = 0;
  std::size_t length = 1;
};

// Classifies the bytes at the front of the input, which begin with ESC.
PcKeyMatch MatchPcKey(std::span<const std::uint8_t> bytes);

}  // namespace tarn::platform
