/*
 * Converts between host file names and blank-padded 11-byte names, and checks and compares the
 * latter. Upper folds only ASCII a-z, and IsNameCharacter decides which bytes a name may hold, so
 * blank, dot and "?" are refused. The functions share no state and can be called in any order.
 * ShortNameToHost checks nothing itself, so its input must already satisfy IsValidShortName.
 */
#include "platform/dos_names.h"

#include <string_view>

namespace tarn::platform {

namespace {

constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
constexpr int kNameBytes = 8;
constexpr int kExtensionBytes = 3;

constexpr std::uint8_t Upper(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// Whether bytes[0..count) are name characters followed only by blanks, with
// at least `minimum` characters.
bool ValidField(const std::uint8_t* bytes, int count, int minimum) {
  // For "AB  C   " the scan stops with used = 2 and the second loop then meets the C, so a blank
  // inside a field is refused. An all-blank field leaves used at 0, which passes as an extension
  // (minimum 0) but not as a name (minimum 1).
  int used = 0;
  while (used < count && bytes[used] != ' ') {
    if (!IsNameCharacter(bytes[used])) return false;
    ++used;
  }
  for (int i = used; i < count; ++i) {
    if (bytes[i] != ' ') return false;
  }
  return used >= minimum;
}

}  // namespace

bool IsNameCharacter(std::uint8_t c) {
  c = Upper(c);
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != 0 && kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

std::optional<ShortName> HostToShortName(std::string_view host) {
  const std::size_t dot = host.find('.');
  const std::string_view name = host.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : host.substr(dot + 1);
  if (name.empty() || name.size() > kNameBytes) return std::nullopt;
  // An empty extension is refused only after a dot: "NAME." fails here, while "README" goes on and
  // keeps its three extension blanks.
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > kExtensionBytes)) {
    return std::nullopt;
  }
  ShortName result;
  result.fill(' ');
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(name[i]);
    if (!IsNameCharacter(c)) return std::nullopt;
    result[i] = Upper(c);
  }
  for (std::size_t i = 0; i < extension.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(extension[i]);
    if (!IsNameCharacter(c)) return std::nullopt;  // a second dot lands here too
    result[kNameBytes + i] = Upper(c);
  }
  return result;
}

bool IsValidShortName(const ShortName& name) {
  return ValidField(name.data(), kNameBytes, 1) &&
         ValidField(name.data() + kNameBytes, kExtensionBytes, 0);
}

bool IsPattern(const ShortName& name) {
  for (std::uint8_t c : name) {
    if (c == '?') return true;
  }
  return false;
}

std::string ShortNameToHost(const ShortName& name) {
  std::string host;
  for (int i = 0; i < kNameBytes && name[i] != ' '; ++i) host += static_cast<char>(Upper(name[i]));
  if (name[kNameBytes] != ' ') {
    host += '.';
    for (int i = kNameBytes; i < kShortNameBytes && name[i] != ' '; ++i) {
      host += static_cast<char>(Upper(name[i]));
    }
  }
  return host;
}

bool MatchesPattern(const ShortName& pattern, const ShortName& name) {
  for (int i = 0; i < kShortNameBytes; ++i) {
    // A "?" is a wildcard only in the pattern; in name it compares as an ordinary byte, so the
    // argument order matters.
    if (pattern[i] != '?' && Upper(pattern[i]) != Upper(name[i])) return false;
  }
  return true;
}

}  // namespace tarn::platform
