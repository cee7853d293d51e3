/*
 * Fills the 256 bytes that precede a DOS program's code in emulated memory from a program name and
 * a top-of-memory paragraph. The name goes in twice: cut into fixed-width fields by ParseFcbName,
 * and as raw text in the command tail. The whole segment is zeroed before a field is written, so
 * bytes that no field covers read as 0. TopParagraphFor turns a byte count into such a paragraph.
 */
#include "startup/program_prefix.h"

#include <cctype>
#include <cstring>

namespace tarn::startup {

using machine::Interpreter;

namespace {

// Characters that end a name or an extension in DOS's parser.
bool IsTerminator(char c) {
  return static_cast<unsigned char>(c) < 0x21 || std::strchr(".\"/\\[]:|<>+=;,", c) != nullptr;
}
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || std::strchr(";,=+", c) != nullptr;
}

std::uint8_t Upper(char c) {
  return static_cast<std::uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// Reads one part (name or extension) into `part`; returns the index after it.
template <std::size_t N>
std::size_t ReadPart(std::string_view text, std::size_t i, std::array<std::uint8_t, N>& part,
                     bool& wildcard) {
  std::size_t filled = 0;
  for (; i < text.size() && !IsTerminator(text[i]); ++i) {
    char c = text[i];
    if (c == '*') {
      wildcard = true;
      while (filled < N) part[filled++] = '?';
      continue;
    }
    if (c == '?') wildcard = true;
    // Characters past the part's width are still consumed, so the dot after a long name is found.
    if (filled < N) part[filled++] = Upper(c);
  }
  return i;
}

}  // namespace

FcbName ParseFcbName(std::string_view text) {
  FcbName fcb;
  std::size_t i = 0;
  while (i < text.size() && IsSeparator(text[i])) ++i;
  if (i + 1 < text.size() && text[i + 1] == ':' &&
      std::isalpha(static_cast<unsigned char>(text[i]))) {
    fcb.drive = static_cast<std::uint8_t>(Upper(text[i]) - 'A' + 1);
    i += 2;
  }
  i = ReadPart(text, i, fcb.name, fcb.wildcard);
  if (i < text.size() && text[i] == '.') i = ReadPart(text, i + 1, fcb.extension, fcb.wildcard);
  fcb.consumed = static_cast<int>(i);
  return fcb;
}

std::uint16_t TopParagraphFor(std::uint32_t memoryBytes) {
  // Below 64 KiB the size is rounded up to whole paragraphs: 1000 bytes take 63, giving
  // kDataSegment + 79.
  if (memoryBytes == 0 || memoryBytes >= 0x10000) return kConventionalTop;
  // The 16 paragraphs the memory rule keeps back, then the data itself.
  return static_cast<std::uint16_t>(platform::kDataSegment + 16 + (memoryBytes + 15) / 16);
}

void BuildProgramPrefix(Interpreter& in, std::string_view programName, std::uint16_t topParagraph) {
  platform::RealModeMemory& m = in.memory;
  const std::uint16_t seg = platform::kPrefixSegment;
  for (std::uint16_t i = 0; i < 256; ++i) m.Write(seg, i, 0);
  auto word = [&](std::uint16_t at, std::uint16_t v) {
    m.Write(seg, at, static_cast<std::uint8_t>(v));
    m.Write(seg, static_cast<std::uint16_t>(at + 1), static_cast<std::uint8_t>(v >> 8));
  };
  m.Write(seg, 0, 0xCD);
  m.Write(seg, 1, 0x20);
  word(kPrefixTopOfMemory, topParagraph);
  word(kPrefixEnvironment, 0);

  FcbName first = ParseFcbName(programName);
  m.Write(seg, kPrefixFirstFcb, first.drive);
  for (std::uint16_t i = 0; i < 8; ++i)
    m.Write(seg, static_cast<std::uint16_t>(kPrefixFirstFcb + 1 + i), first.name[i]);
  for (std::uint16_t i = 0; i < 3; ++i)
    m.Write(seg, static_cast<std::uint16_t>(kPrefixFirstFcb + 9 + i), first.extension[i]);
  // The drive byte at index 0 keeps the 0 of the clearing loop; name and extension become blanks.
  for (std::uint16_t i = 1; i < 12; ++i)
    m.Write(seg, static_cast<std::uint16_t>(kPrefixSecondFcb + i), ' ');

  // The command tail: a blank, then the name as typed.
  std::size_t n = programName.empty() ? 0 : programName.size() + 1;
  // The limit counts the leading blank, so at most 125 characters of the name fit. The CR then
  // lands on offset FFh, the last byte of the prefix.
  if (n > kCommandTailChars) n = kCommandTailChars;
  m.Write(seg, kPrefixCommandTail, static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    char c = i == 0 ? ' ' : programName[i - 1];
    m.Write(seg, static_cast<std::uint16_t>(kPrefixCommandTail + 1 + i),
            static_cast<std::uint8_t>(c));
  }
  m.Write(seg, static_cast<std::uint16_t>(kPrefixCommandTail + 1 + n), 0x0D);
}

}  // namespace tarn::startup
