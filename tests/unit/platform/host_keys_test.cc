/*
 * Checks how host bytes become PC keys and code page 437 characters. Escape sequences go through
 * MatchPcKey, which judges the front of the bytes it is given. The code page tests look up glyphs
 * in both directions, then send them through EncodeUtf8 and Utf8Decoder. The decoder keeps its
 * state between bytes, so they must be fed in order, and its code point is read only after kDone.
 */
#include "platform/host_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace tarn::platform {
namespace {

PcKeyMatch Match(std::string_view bytes) {
  return MatchPcKey(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// scanCode counts only for kKey, and length for every kind but kNeedMore, where nothing is to be
// consumed yet.
struct KeyCase {
  std::string sequence;
  PcKeyMatch::Kind kind;
  std::uint8_t scanCode;
  std::size_t length;
};

// A dropped sequence is consumed whole, so its tail is not taken for typed keys. A plain ESC takes
// one byte: of ESC ESC [A only the first goes, and the rest can then match as the up arrow.
TEST(ConsoleHostKeys, EscapeSequencesAsPcExtendedKeys) {
  const KeyCase cases[] = {
      {"\x1b[A", PcKeyMatch::kKey, 0x48, 3},      {"\x1b[B", PcKeyMatch::kKey, 0x50, 3},
      {"\x1b[C", PcKeyMatch::kKey, 0x4D, 3},      {"\x1b[D", PcKeyMatch::kKey, 0x4B, 3},
      {"\x1bOA", PcKeyMatch::kKey, 0x48, 3},      {"\x1b[H", PcKeyMatch::kKey, 0x47, 3},
      {"\x1b[F", PcKeyMatch::kKey, 0x4F, 3},      {"\x1b[1~", PcKeyMatch::kKey, 0x47, 4},
      {"\x1b[4~", PcKeyMatch::kKey, 0x4F, 4},     {"\x1b[5~", PcKeyMatch::kKey, 0x49, 4},
      {"\x1b[6~", PcKeyMatch::kKey, 0x51, 4},     {"\x1b[2~", PcKeyMatch::kKey, 0x52, 4},
      {"\x1b[3~", PcKeyMatch::kKey, 0x53, 4},     {"\x1bOP", PcKeyMatch::kKey, 0x3B, 3},
      {"\x1bOS", PcKeyMatch::kKey, 0x3E, 3},      {"\x1b[15~", PcKeyMatch::kKey, 0x3F, 5},
      {"\x1b[21~", PcKeyMatch::kKey, 0x44, 5},    {"\x1b[[A", PcKeyMatch::kKey, 0x3B, 4},
      {"\x1b[1;5H", PcKeyMatch::kKey, 0x77, 6},   {"\x1b[1;5F", PcKeyMatch::kKey, 0x75, 6},
      {"\x1b[5;5~", PcKeyMatch::kKey, 0x84, 6},   {"\x1b[6;5~", PcKeyMatch::kKey, 0x76, 6},
      {"\x1b[1;2A", PcKeyMatch::kDropped, 0, 6},  {"\x1b[99~", PcKeyMatch::kDropped, 0, 5},
      {"\x1b[?1;2c", PcKeyMatch::kDropped, 0, 7}, {"\x1bx", PcKeyMatch::kPlain, 0, 1},
      {"\x1b\x1b[A", PcKeyMatch::kPlain, 0, 1},   {"\x1b", PcKeyMatch::kNeedMore, 0, 1},
      {"\x1b[", PcKeyMatch::kNeedMore, 0, 1},     {"\x1b[1;5", PcKeyMatch::kNeedMore, 0, 1},
      {"\x1bO", PcKeyMatch::kNeedMore, 0, 1},
  };
  for (const KeyCase& c : cases) {
    const PcKeyMatch m = Match(c.sequence);
    // The message leaves out the ESC, so that a terminal showing it does not act on the sequence.
    EXPECT_EQ(m.kind, c.kind) << c.sequence.substr(1);
    if (c.kind == PcKeyMatch::kKey) {
      EXPECT_EQ(m.scanCode, c.scanCode) << c.sequence.substr(1);
    }
    if (c.kind != PcKeyMatch::kNeedMore) {
      EXPECT_EQ(m.length, c.length) << c.sequence.substr(1);
    }
  }
}

// Twenty digits with no final byte are dropped; asking for more without limit would hold back the
// keys behind them.
TEST(ConsoleHostKeys, UnfinishedSequencesGiveUpAtTheirLongest) {
  EXPECT_EQ(Match("\x1b[" + std::string(20, '1')).kind, PcKeyMatch::kDropped);
}

// 01h and 7Fh have glyphs here, not control meanings. The reverse lookup covers only 80h-FFh, so
// 'A' gives -1 too.
TEST(ConsoleCodePage, KnownGlyphs) {
  EXPECT_EQ(Cp437Glyph(0x41), U'A');
  EXPECT_EQ(Cp437Glyph(0x01), U'\u263A');
  EXPECT_EQ(Cp437Glyph(0x7F), U'\u2302');
  EXPECT_EQ(Cp437Glyph(0x80), U'\u00C7');
  EXPECT_EQ(Cp437Glyph(0xB0), U'\u2591');
  EXPECT_EQ(Cp437Glyph(0xE1), U'\u00DF');
  EXPECT_EQ(Cp437Glyph(0xFF), U'\u00A0');
  EXPECT_EQ(Cp437HighByte(U'\u00E9'), 0x82);
  EXPECT_EQ(Cp437HighByte(U'\u20AC'), -1);  // the euro sign came later
  EXPECT_EQ(Cp437HighByte(U'A'), -1);
}

// Every byte 80h-FFh survives the way to UTF-8 and back.
TEST(ConsoleCodePage, HighBytesRoundTripThroughUtf8) {
  for (int b = 0x80; b < 0x100; ++b) {
    char utf8[4];
    const int n = EncodeUtf8(Cp437Glyph(static_cast<std::uint8_t>(b)), utf8);
    Utf8Decoder decoder;
    // Starting at kNeedMore makes the check below fail if the encoder returned no bytes.
    Utf8Decoder::Step step = Utf8Decoder::Step::kNeedMore;
    for (int i = 0; i < n; ++i) step = decoder.Feed(static_cast<std::uint8_t>(utf8[i]));
    ASSERT_EQ(step, Utf8Decoder::Step::kDone) << b;
    EXPECT_EQ(Cp437HighByte(decoder.codePoint()), b);
  }
}

// The 41h that breaks off C3 is not lost: it is decoded afresh as "A".
TEST(ConsoleCodePage, DecoderDropsWhatIsNoCharacter) {
  std::u32string decoded;
  Utf8Decoder decoder;
  // An overlong slash, a lone continuation byte, a sequence cut short by an
  // "A", and a good e-acute.
  for (const int b : {0xC0, 0xAF, 0x80, 0xC3, 0x41, 0xC3, 0xA9}) {
    if (decoder.Feed(static_cast<std::uint8_t>(b)) == Utf8Decoder::Step::kDone)
      decoded.push_back(decoder.codePoint());
  }
  EXPECT_EQ(decoded, U"A\u00E9");
}

}  // namespace
}  // namespace tarn::platform
