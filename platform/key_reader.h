// Cuts the bytes typed at a terminal into keys.  A terminal sends a key
// such as an arrow or F1 as an escape sequence of several bytes; it is read
// whole and handed on as one key, so that no part of it is ever taken for
// typed text.  A lone Esc is told from the start of a sequence by time: the
// rest of a sequence arrives at once, so an Esc with nothing after it for a
// moment (kLoneEscapeWaitMs) is the Esc key itself.
//
// What a key is handed on as depends on the form asked for:
//
//   form          sequence of a known key     lone Esc    unknown sequence
//   kBytes        its bytes, as they came     1Bh         its bytes
//   kPcExtended   0, the PC scan code         1Bh         dropped whole
//   kNamed        kNamedKeyBase + scan code   kNamedEscape dropped whole
//
// The keys are named by the PC keyboard's scan codes (host_keys.h), which
// every later stage already knows.  ESC followed at once by another byte
// that starts no sequence (a terminal's Alt key) is handed on as the ESC
// byte, the other byte following as the next key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarn::platform {

enum class KeyForm : std::uint8_t { kBytes, kPcExtended, kNamed };

inline constexpr int kNamedKeyBase = 0x100;
inline constexpr std::uint8_t kEscapeScanCode = 0x01;
inline constexpr int kNamedEscape = kNamedKeyBase + kEscapeScanCode;
inline constexpr int kLoneEscapeWaitMs = 50;
// Not a key: the terminal's window has changed size (host_window.h).
inline constexpr int kWindowChangedKey = kNamedKeyBase + 0xFF;

inline constexpr bool IsNamedKey(int key) {
  return key >= kNamedKeyBase;
}
inline constexpr std::uint8_t ScanCodeOf(int namedKey) {
  return static_cast<std::uint8_t>(namedKey - kNamedKeyBase);
}

struct SplitKey {
  std::size_t consumed = 0;  // bytes taken from the input; 0 = wait for more
  std::size_t count = 0;     // keys handed on (0 when the bytes were dropped)
  std::array<int, 2> keys{};
};

// The next key from `pending` (not empty).  Unless `final` (nothing more
// will come soon: the input ended, or the wait for the rest of a sequence
// is over), a sequence that may still be incomplete waits: consumed 0.
SplitKey SplitNextKey(std::span<const std::uint8_t> pending, bool final, KeyForm form);

}  // namespace tarn::platform
