#include "platform/console_text.h"

namespace tarn::platform {

// The character of the held sequence, or kNotACharacter for an overlong
// form, a surrogate or a value beyond Unicode.
char32_t ConsoleTextIn::Decoded() const {
  static constexpr std::array<std::uint8_t, 5> kLeadBits = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  const auto n = static_cast<std::size_t>(need_);
  char32_t c = held_[0] & kLeadBits[n];
  for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (held_[i] & 0x3Fu);
  if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return kNotACharacter;
  return c;
}

}  // namespace tarn::platform
