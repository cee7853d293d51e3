// The two forms of a file-name argument, as rules on bytes.
#include <algorithm>

#include "files/file_name.h"
#include "machine/raise_error.h"

namespace tarn::files {

namespace {

using machine::RaiseError;
namespace err = machine::err;

// The extension starts at index kNameBytes of the same array as the name, so both parsers write
// its characters at 8, 9 and 10.
constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kQuote = 0x22;
constexpr int kNameBytes = 8;
constexpr int kExtensionBytes = 3;
constexpr std::size_t kMaxNameString = 3840;

constexpr std::uint8_t Upper(std::uint8_t c) {
  // Folds only a to z; bytes from 80h up pass unchanged.
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// Characters DOS does not allow in a name (among them those that could lead
// a name out of its drive's folder).  "?" is a name character only in a
// pattern (fill "?"), where it matches any character.
constexpr bool Refused(std::uint8_t c, std::uint8_t fill) {
  // The dot and the blank are not refused here. Both parsers test for the dot themselves, and both
  // deal with "*" before they ask.
  switch (c) {
    case '"':
    case '*':
    case '+':
    case ',':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '[':
    case '\\':
    case ']':
    case '|':
      return true;
    case '?':
      return fill != '?';
    default:
      return c < 0x20;
  }
}

std::uint8_t DriveByte(std::uint8_t letter) {
  letter = Upper(letter);
  if (letter < 'A' || letter > 'Z') RaiseError(err::kBadFileName);
  // A gives 1 and Z gives 26: "C" is 43h, less 40h makes 3.
  return static_cast<std::uint8_t>(letter - 0x40);
}

FileName Blank(std::uint8_t fill) {
  FileName n;
  // Positions the text does not reach keep the fill, so a short name is padded with blanks, or in
  // a pattern stays open with "?".
  n.name.fill(fill);
  return n;
}

}  // namespace

// Only leading blanks are skipped; a later one is stored and counts towards the eight. With a
// blank fill, "b:my prog.x" gives drive 2, the name MY PROG and the extension X.
FileName ParseProgramFileName(const std::uint8_t* text, std::size_t length, std::uint8_t fill) {
  if (length == 0) RaiseError(err::kBadFileName);
  if (length >= kMaxNameString) RaiseError(err::kStringTooLong);
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  if (i == length || text[i] == kCR || text[i] == kQuote) RaiseError(err::kMissingFileName);
  FileName result = Blank(fill);
  if (i + 1 < length && text[i + 1] == ':') {
    result.drive = DriveByte(text[i]);
    i += 2;
  }
  int count = 0;
  for (; i < length && text[i] != '.'; ++i) {
    const std::uint8_t c = text[i];
    // A star stores nothing and does not end the name. With fill "?", "AB*" gives AB and six "?",
    // and so does "A*B".
    if (c == '*') continue;
    if (Refused(c, fill)) RaiseError(err::kBadFileName);
    if (count == kNameBytes) RaiseError(err::kStringTooLong);
    result.name[count++] = Upper(c);
  }
  // A pattern may leave the name out, which keeps eight "?"; with a blank fill, ".BAS" and "*"
  // both fail here.
  if (count == 0 && fill == ' ') RaiseError(err::kBadFileName);
  if (i < length) {
    int extension = 0;
    for (++i; i < length; ++i) {
      const std::uint8_t c = text[i];
      if (c == '*') continue;
      if (c == '.' || Refused(c, fill)) RaiseError(err::kBadFileName);
      if (extension == kExtensionBytes) RaiseError(err::kStringTooLong);
      result.name[kNameBytes + extension++] = Upper(c);
    }
  }
  return result;
}

// Blanks are skipped wherever they stand, so "my prog" gives MYPROG. A ninth name character raises
// kBadFileName, where ParseProgramFileName raises kStringTooLong.
DirectFileName ParseDirectFileName(const std::uint8_t* text, std::size_t length,
                                   std::uint8_t fill) {
  std::size_t i = 0;
  // Past the end this reads as CR, so text that runs out ends the name just as a real CR does.
  const auto at = [&](std::size_t k) { return k < length ? text[k] : kCR; };
  const auto skipBlanks = [&] {
    while (i < length && text[i] == ' ') ++i;
  };
  const auto ends = [&](std::uint8_t c) { return c == kCR || c == ','; };
  // A name character: refused ones and tokens (CHAIN typed directly) are
  // bad names.
  const auto take = [&](std::uint8_t c) {
    if (Refused(c, fill) || c >= 0x80) RaiseError(err::kBadFileName);
    return Upper(c);
  };

  FileName result = Blank(fill);
  skipBlanks();
  if (ends(at(i)) && fill == ' ') RaiseError(err::kMissingFileName);
  {
    // Looks past blanks for the colon without moving i, so "A :X" names drive 1, while "A X" is
    // still read from its A.
    std::size_t j = i + 1;
    while (j < length && text[j] == ' ') ++j;
    if (!ends(at(i)) && at(j) == ':') {
      result.drive = DriveByte(at(i));
      i = j + 1;
    }
  }
  int count = 0;
  bool star = false;
  for (;;) {
    skipBlanks();
    const std::uint8_t c = at(i);
    if (ends(c) || c == '.') break;
    ++i;
    if (c == '*') {
      star = true;
      break;
    }
    if (count == kNameBytes) RaiseError(err::kBadFileName);
    result.name[count++] = take(c);
  }
  skipBlanks();
  // After a star only a dot, a comma or the end may follow: "AB*.BAS" passes and "A*B" is refused.
  if (star && !ends(at(i)) && at(i) != '.') RaiseError(err::kBadFileName);
  if (count == 0 && fill == ' ') RaiseError(err::kBadFileName);
  if (at(i) == '.') {
    ++i;
    int extension = 0;
    for (;;) {
      skipBlanks();
      const std::uint8_t c = at(i);
      if (ends(c)) break;
      ++i;
      if (c == '*') break;
      if (c == '.' || extension == kExtensionBytes) RaiseError(err::kBadFileName);
      result.name[kNameBytes + extension++] = take(c);
    }
    skipBlanks();
    if (!ends(at(i))) RaiseError(err::kBadFileName);
  }
  // The index returned is that of the CR or comma itself, which is not consumed, or length when
  // the text ran out.
  return DirectFileName{result, std::min(i, length)};
}

void ApplyDefaultExtension(FileName& name) {
  const auto ext = name.name.begin() + kNameBytes;
  // "PROG." gets BAS too, since its extension is still blank; one filled with "?" is left alone.
  if (std::all_of(ext, name.name.end(), [](std::uint8_t c) { return c == ' '; })) {
    std::copy_n("BAS", kExtensionBytes, ext);
  }
}

}  // namespace tarn::files
