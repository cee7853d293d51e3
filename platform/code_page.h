// Code page 437, the PC's character set, and UTF-8, the host terminal's.
//
// Bytes 80h-FFh that the interpreter prints are shown on a host terminal as
// the characters the PC would show, and a character typed on the host that
// the PC has arrives as its byte.  The PC screen also shows the codes below
// 20h as glyphs (a smiling face for 01h...), which the repainting of the PC
// screen uses; ordinary console output sends those codes as controls.
#pragma once

#include <cstdint>

namespace tarn::platform {

// The character the PC shows for byte b (00h shows as a blank).
char32_t Cp437Glyph(std::uint8_t b);

// The byte 80h-FFh that shows code point c, or -1 when code page 437 has
// none above 7Fh (plain ASCII is not looked up here).
int Cp437HighByte(char32_t c);

// Writes the UTF-8 form of c (at most 4 bytes) to out; returns its length.
int EncodeUtf8(char32_t c, char* out);

// Decodes UTF-8 one byte at a time.
class Utf8Decoder {
 public:
  enum class Step : std::uint8_t { kNeedMore, kDone, kInvalid };
  // kDone: codePoint() holds the character.  kInvalid: the bytes so far are
  // no UTF-8 character and are forgotten.  A sequence cut short by a byte
  // that cannot continue it is forgotten too, and that byte counts afresh.
  Step Feed(std::uint8_t b);
  char32_t codePoint() const { return value_; }
  bool Pending() const { return remaining_ != 0; }
  void Reset() { remaining_ = 0; }

 private:
  char32_t value_ = 0;
  char32_t minimum_ = 0;
  int remaining_ = 0;
};

}  // namespace tarn::platform
