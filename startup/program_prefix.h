// The program segment prefix the interpreter starts with, and DOS's way of
// reading a file name into a file control block.
//
// On the host there is no DOS to build the prefix, so start-up writes one
// into the emulated memory at segment kPrefixSegment as DOS would have
// left it, and then copies it to data positions 0-255:
//
//   offset  size  contents
//   00h     2     CD 20 (the program-terminate call)
//   02h     2     top-of-memory paragraph
//   2Ch     2     environment segment (0: the host environment is read directly)
//   5Ch     16    first file control block: drive (0 = current, 1 = A...),
//                 name (8, blank-padded), extension (3, blank-padded)
//   6Ch     16    second file control block (blank)
//   80h     128   command tail: length byte, text, CR
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/interpreter.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;

inline constexpr Position kPrefixTopOfMemory = 0x02;
inline constexpr Position kPrefixEnvironment = 0x2C;
inline constexpr Position kPrefixFirstFcb = 0x5C;  // 92: drive byte, 93-100 name, 101-103 extension
inline constexpr Position kPrefixSecondFcb = 0x6C;
inline constexpr Position kPrefixCommandTail = 0x80;
inline constexpr int kCommandTailChars = 126;

// The paragraph where the interpreter's code begins: just above the prefix.
inline constexpr std::uint16_t kCodeParagraph = platform::kPrefixSegment + 0x10;
// Top of memory of a 640 KiB machine.
inline constexpr std::uint16_t kConventionalTop = 0xA000;

// A drive, an 8-character name and a 3-character extension, as DOS's
// parse-file-name service leaves them in a file control block.
struct FcbName {
  std::uint8_t drive = 0;  // 0 = the current drive, 1 = A ...
  std::array<std::uint8_t, 8> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::array<std::uint8_t, 3> extension{' ', ' ', ' '};
  bool wildcard = false;  // "*" or "?" was used
  int consumed = 0;       // characters of the text that were read
};

// Reads [d:]name[.ext] as DOS does for the first FCB: leading blanks and
// separators skipped, letters upper-cased, a name longer than 8 (or an
// extension longer than 3) characters cut, "*" filling its part with "?";
// reading stops at the first character DOS treats as a terminator.
FcbName ParseFcbName(std::string_view text);

// Writes the prefix for a process started with `programName` (may be
// empty) and `topParagraph` into the emulated memory.
void BuildProgramPrefix(Interpreter& in, std::string_view programName, std::uint16_t topParagraph);

// The top-of-memory paragraph DOS would report to a process that is to get
// `memoryBytes` bytes for its data segment (0: a 640 KiB machine).
std::uint16_t TopParagraphFor(std::uint32_t memoryBytes);

}  // namespace tarn::startup
