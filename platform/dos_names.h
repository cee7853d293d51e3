// DOS short names and the host file names behind them.
//
// A drive is a host folder.  The interpreter sees a host file only when its
// name is a valid DOS 8.3 name; letters are matched without regard to case,
// and the name the interpreter sees is the upper-case 11-byte form of a file
// control block (8 name bytes, 3 extension bytes, blank-padded):
//
//   host name        short name (11 bytes)   rule
//   PROG.BAS         "PROG    BAS"           8.3 name
//   prog.bas         "PROG    BAS"           letters upper-cased
//   Readme           "README     "           no extension
//   $#&!.~'_         "$#&!    ~'_"           punctuation DOS allows
//   A1-B_C.(X)       "A1-B_C  (X)"           "-", "_", "(", ")" allowed
//   LONGNAME1.BAS    not seen                9 name characters
//   X.HTML           not seen                4 extension characters
//   A.B.C            not seen                two dots
//   .profile         not seen                empty name
//   NAME.            not seen                a dot without extension
//   my file.txt      not seen                a blank
//   A+B.TXT          not seen                "+" is not a DOS name character
//   caf\xC3\xA9.txt  not seen                bytes above 7Fh
//   A?.TXT           not seen                "?" is a wildcard only
//
// In a short name used as a search or delete pattern, "?" matches any one
// character, a blank padding position included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::platform {

inline constexpr int kShortNameBytes = 11;  // 8 name bytes, 3 extension bytes
using ShortName = std::array<std::uint8_t, kShortNameBytes>;

// Whether c may stand in a DOS file name (letters of either case).
bool IsNameCharacter(std::uint8_t c);
// The short name of a host file name, or nullopt when it has none.
std::optional<ShortName> HostToShortName(std::string_view host);
// Whether the name can name one file: a name part of 1-8 name characters
// and an extension of 0-3, each followed only by blank padding.
bool IsValidShortName(const ShortName& name);
// Whether it holds a "?".
bool IsPattern(const ShortName& name);
// The host spelling of a valid short name: "NAME.EXT", or "NAME" without an
// extension, letters upper case.
std::string ShortNameToHost(const ShortName& name);
// Whether `name` matches `pattern` ("?" matches anything, letters compare
// without regard to case).
bool MatchesPattern(const ShortName& pattern, const ShortName& name);

}  // namespace tarn::platform
