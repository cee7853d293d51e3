// The 8.3 rules of platform/dos_names.h: the same rows as the table there.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos_names.h"

namespace tarn::platform {
namespace {

struct HostNameCase {
  const char* host;
  const char* shortName;  // nullptr: the file is not seen
};

// ORDER: the table in platform/dos_names.h.
constexpr HostNameCase kHostNames[] = {
    {"PROG.BAS", "PROG    BAS"},   {"prog.bas", "PROG    BAS"},
    {"Readme", "README     "},     {"$#&!.~'_", "$#&!    ~'_"},
    {"A1-B_C.(X)", "A1-B_C  (X)"}, {"LONGNAME1.BAS", nullptr},
    {"X.HTML", nullptr},           {"A.B.C", nullptr},
    {".profile", nullptr},         {"NAME.", nullptr},
    {"my file.txt", nullptr},      {"A+B.TXT", nullptr},
    {"caf\xC3\xA9.txt", nullptr},  {"A?.TXT", nullptr},
};

TEST(ShortNames, HostNamesAndTheirShortForms) {
  for (const HostNameCase& c : kHostNames) {
    const std::optional<ShortName> got = HostToShortName(c.host);
    // A refused name has no value to look into, so the row ends here.
    if (c.shortName == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.host;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << c.host;
    EXPECT_EQ(std::string(got->begin(), got->end()), c.shortName) << c.host;
    EXPECT_TRUE(IsValidShortName(*got)) << c.host;
    // The short form spelled back is the upper-case host name.
    const std::optional<ShortName> again = HostToShortName(ShortNameToHost(*got));
    // This has to be an ASSERT: the next line dereferences the result.
    ASSERT_TRUE(again.has_value()) << c.host;
    EXPECT_EQ(*again, *got) << c.host;
  }
}

// Takes a literal of eleven characters plus its closing zero; a literal of another length passed
// directly does not compile. The zero is not copied, and blanks stay as padding.
ShortName S(const char (&text)[12]) {
  ShortName n;
  for (int i = 0; i < kShortNameBytes; ++i) n[i] = static_cast<std::uint8_t>(text[i]);
  return n;
}

TEST(ShortNames, ValidityOfFcbNames) {
  struct Case {
    const char name[12];
    bool valid;
    const char* host;
  };
  // A valid name spells back in upper case, with the dot put in after the eighth character only if
  // there is an extension: ABCDEFGHXYZ gives ABCDEFGH.XYZ, and PROG alone gets no dot. Blanks may
  // pad the end of either part but not stand inside it, and the name part may not be empty.
  const Case cases[] = {
      {"PROG    BAS", true, "PROG.BAS"}, {"PROG       ", true, "PROG"},
      {"prog    bas", true, "PROG.BAS"}, {"ABCDEFGHXYZ", true, "ABCDEFGH.XYZ"},
      {"        BAS", false, nullptr},   {"A B     BAS", false, nullptr},
      {"PROG    B A", false, nullptr},   {"A/B        ", false, nullptr},
      {"A\\B        ", false, nullptr},  {".          ", false, nullptr},
      {"..         ", false, nullptr},   {"A.B        ", false, nullptr},
      {"A\0B        ", false, nullptr},  {"A?      BAS", false, nullptr},
  };
  for (const Case& c : cases) {
    const ShortName n = S(c.name);
    // A failure message prints the name as a C string, so the row with a zero byte shows up as
    // just A.
    EXPECT_EQ(IsValidShortName(n), c.valid) << c.name;
    // Refused rows carry a null host, which must not reach the string comparison.
    if (c.valid) {
      EXPECT_EQ(ShortNameToHost(n), c.host) << c.name;
    }
  }
}

TEST(ShortNames, PatternsMatchAnyCharacterAtAQuestionMark) {
  struct Case {
    const char pattern[12];
    const char name[12];
    bool matches;
  };
  const Case cases[] = {
      {"????????BAS", "PROG    BAS", true}, {"????????BAS", "PROG    TXT", false},
      {"P??????????", "PROG    BAS", true}, {"P??????????", "QROG    BAS", false},
      {"PROG    BAS", "PROG    BAS", true}, {"prog    bas", "PROG    BAS", true},
      {"PRO?    ???", "PROG       ", true}, {"PRO?    ???", "PROGRAM BAS", false},
      {"???????????", "A          ", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(S(c.pattern), S(c.name)), c.matches) << c.pattern << " " << c.name;
  }
  EXPECT_TRUE(IsPattern(S("A?      BAS")));
  EXPECT_FALSE(IsPattern(S("A       BAS")));
}

}  // namespace
}  // namespace tarn::platform
