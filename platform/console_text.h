// The console streams as text: the interpreter's bytes are code page 437,
// the host's text is UTF-8.
//
// Output (ConsoleTextOut): bytes 80h-FFh go out as the UTF-8 form of the
// code page 437 character; with LF line ends, a CR directly followed by a
// LF goes out as the LF alone (a CR elsewhere stays).
//
// Input (ConsoleTextIn): a UTF-8 character of code page 437 arrives as its
// byte; a UTF-8 character the code page lacks is dropped; bytes that are
// not UTF-8 (a lone 80h-FFh byte, a sequence broken off, an overlong form)
// arrive as the bytes they are, so raw key codes fed by a script still get
// through:
//
//   host bytes        console bytes
//   41                41              ASCII as it is
//   C3 A9             82              e acute
//   E2 96 91          B0              light shade
//   E2 82 AC          (none)          euro sign: not in code page 437
//   82                82              not UTF-8: the byte itself
//   C3 41             C3 41           broken off: both bytes as they are
//   C0 81             C0 81           overlong: as they are
//   ED A0 80          ED A0 80        a surrogate: as they are
//
// Both work a byte at a time with fixed state, handing each byte they make
// to a sink.
#pragma once

#include <array>
#include <cstdint>

#include "platform/code_page.h"

namespace tarn::platform {

class ConsoleTextOut {
 public:
  ConsoleTextOut(bool translate, bool lfLineEnds)
      : translate_(translate), lfLineEnds_(lfLineEnds) {}

  template <class Sink>
  void Put(std::uint8_t b, Sink&& sink) {
    if (heldCr_) {
      heldCr_ = false;
      if (b != kLineFeed) sink(kCarriageReturn);
    }
    if (b == kCarriageReturn && lfLineEnds_) {
      heldCr_ = true;
      return;
    }
    if (b < 0x80 || !translate_) {
      sink(b);
      return;
    }
    std::array<char, 4> utf8;
    const int n = EncodeUtf8(Cp437Glyph(b), utf8.data());
    for (int i = 0; i < n; ++i) sink(static_cast<std::uint8_t>(utf8[static_cast<std::size_t>(i)]));
  }
  // A CR held back to see what follows goes out (the output ends).
  template <class Sink>
  void Finish(Sink&& sink) {
    if (heldCr_) sink(kCarriageReturn);
    heldCr_ = false;
  }

 private:
  static constexpr std::uint8_t kCarriageReturn = 0x0D;
  static constexpr std::uint8_t kLineFeed = 0x0A;
  bool translate_;
  bool lfLineEnds_;
  bool heldCr_ = false;
};

class ConsoleTextIn {
 public:
  explicit ConsoleTextIn(bool translate) : translate_(translate) {}

  template <class Sink>
  void Feed(std::uint8_t b, Sink&& sink) {
    if (!translate_) {
      sink(b);
      return;
    }
    if (count_ != 0 && !Continues(b)) Finish(sink);
    if (count_ == 0) {
      need_ = SequenceLength(b);
      if (need_ <= 1) {
        sink(b);
        return;
      }
    }
    held_[count_++] = b;
    if (count_ < need_) return;
    const char32_t c = Decoded();
    count_ = 0;
    if (c == kNotACharacter) {
      for (int i = 0; i < need_; ++i) sink(held_[static_cast<std::size_t>(i)]);
    } else if (const int pc = Cp437HighByte(c); pc >= 0) {
      sink(static_cast<std::uint8_t>(pc));
    }
  }
  // Whether the bytes of an unfinished sequence are held.
  bool Pending() const { return count_ != 0; }
  // The held bytes go as they are (the input ended, or no more came).
  template <class Sink>
  void Finish(Sink&& sink) {
    for (int i = 0; i < count_; ++i) sink(held_[static_cast<std::size_t>(i)]);
    count_ = 0;
  }
  void Reset() { count_ = 0; }

 private:
  static constexpr char32_t kNotACharacter = 0xFFFFFFFF;
  // The bytes of the sequence that lead byte b begins (1 for ASCII and for
  // a byte that begins none).
  static int SequenceLength(std::uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 1;
  }
  static bool Continues(std::uint8_t b) { return (b & 0xC0) == 0x80; }
  char32_t Decoded() const;

  bool translate_;
  std::array<std::uint8_t, 4> held_{};
  int count_ = 0;
  int need_ = 0;
};

}  // namespace tarn::platform
