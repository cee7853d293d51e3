// The number format of PRINT and its flags.
#pragma once

#include <cstdint>

namespace tarn::machine {

// The number format of PRINT, LPRINT, PRINT # and STR; four bytes in this order.
//
//   flags     bit 7 Z strip trailing fraction zeros   bit 6 C commas
//             bit 5 + plus sign for values not negative
//             bit 1 # (only while a format item is read) make it the default
//             bit 0 $ dollar sign
//   kind      '#' free format, 'I' integer, 'F' fixed point, 'E' exponential
//   width     1..31 (TARN8 1..25) field characters
//   decimals  digits after the point (F and E), below width; for E width minus
//             decimals is at least 6
struct PrintFormat {
  std::uint8_t flags = 0;
  std::uint8_t kind = '#';
  std::uint8_t width = 0;
  std::uint8_t decimals = 0;
};
inline constexpr std::uint8_t kStripZeros = 0x80;   // Z
inline constexpr std::uint8_t kCommas = 0x40;       // C
inline constexpr std::uint8_t kPlus = 0x20;         // +
inline constexpr std::uint8_t kMakeDefault = 0x02;  // #
inline constexpr std::uint8_t kDollar = 0x01;       // $
inline constexpr std::uint8_t kFreeFormat = '#';

}  // namespace tarn::machine
