// The two forms of a file-name argument: the rows of the tables in
// files/file_name.h.
#include "files/file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "machine/raise_error.h"

namespace tarn::files {
namespace {

// Runs each row of two tables through one of the file-name parsers and compares the drive, the 11
// name bytes or the error code. Program and Direct wrap the two parsers and turn a thrown
// BasicError into a value, so CheckCases can treat both forms alike. When error is set, name and
// next keep their defaults and mean nothing. Only Direct fills next; Program leaves it at 0.
struct Parsed {
  std::optional<machine::ErrorCode> error;
  FileName name;
  std::size_t next = 0;
};

Parsed Program(const std::string& text, std::uint8_t fill = ' ') {
  Parsed p;
  try {
    p.name =
        ParseProgramFileName(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), fill);
  } catch (const machine::BasicError& e) {
    p.error = e.code;
  }
  return p;
}

// The text is followed by a CR, as stored text is.
Parsed Direct(const std::string& text, std::uint8_t fill = ' ') {
  // The CR is counted in the size passed on, so the parser can stop on it, and next may point at
  // it but not beyond.
  const std::string stored = text + "\r";
  Parsed p;
  try {
    const DirectFileName d = ParseDirectFileName(
        reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), fill);
    p.name = d.name;
    p.next = d.next;
  } catch (const machine::BasicError& e) {
    p.error = e.code;
  }
  return p;
}

std::string Name(const FileName& n) {
  // Eight name bytes and three extension bytes, with no dot and no closing zero, hence the copy by
  // range.
  return std::string(n.name.begin(), n.name.end());
}

struct NameCase {
  const char* text;
  // Goes into the positions the text leaves open, and also decides whether wildcards are allowed:
  // "A?" is refused with a blank, but with '?' it becomes A and ten question marks.
  std::uint8_t fill;
  // 0 when the text names no drive, otherwise the letter's place in the alphabet: b: is 2, z: is
  // 26.
  std::uint8_t drive;
  const char* name;  // 11 bytes
  int error;         // 0: accepted
};

// ORDER: the program-form table in files/file_name.h.
const NameCase kProgramForm[] = {
    {"prog.bas", ' ', 0, "PROG    BAS", 0},
    {"b:Data", ' ', 2, "DATA       ", 0},
    {"  x.y", ' ', 0, "X       Y  ", 0},
    {"AB*C.D*", ' ', 0, "ABC     D  ", 0},
    {"", ' ', 0, nullptr, machine::err::kBadFileName},
    {"\"X", ' ', 0, nullptr, machine::err::kMissingFileName},
    {"\rX", ' ', 0, nullptr, machine::err::kMissingFileName},
    {"   ", ' ', 0, nullptr, machine::err::kMissingFileName},
    {".BAS", ' ', 0, nullptr, machine::err::kBadFileName},
    {"B:", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A.B.C", ' ', 0, nullptr, machine::err::kBadFileName},
    {"ABCDEFGHI", ' ', 0, nullptr, machine::err::kStringTooLong},
    {"A.BCDE", ' ', 0, nullptr, machine::err::kStringTooLong},
    {"A/B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A\\B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"..", ' ', 0, nullptr, machine::err::kBadFileName},
    {"1:X", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A?", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A<B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A+B.DAT", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A,B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A.B|", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A.>", ' ', 0, nullptr, machine::err::kBadFileName},
    {"X\"", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A?", '?', 0, "A??????????", 0},
    // Beyond the table: blanks stand as they are, fill shows where nothing was.
    {"A B", ' ', 0, "A B        ", 0},
    {"A", '?', 0, "A??????????", 0},
    {"z:abcdefgh.xyz", ' ', 26, "ABCDEFGHXYZ", 0},
};

// ORDER: the direct-form table in files/file_name.h.
const NameCase kDirectForm[] = {
    {"PROG", ' ', 0, "PROG       ", 0},
    {"b : my prog.bas", ' ', 2, "MYPROG  BAS", 0},
    {"PROG,T", ' ', 0, "PROG       ", 0},
    {"*.BAS", '?', 0, "????????BAS", 0},
    {"P*", '?', 0, "P??????????", 0},
    {"", '?', 0, "???????????", 0},
    {"", ' ', 0, nullptr, machine::err::kMissingFileName},
    {"ABCDEFGHI", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A.BCDE", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A.B.C", ' ', 0, nullptr, machine::err::kBadFileName},
    {"P*X", ' ', 0, nullptr, machine::err::kBadFileName},
    {".BAS", ' ', 0, nullptr, machine::err::kBadFileName},
    {"*.BAS", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A/B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A\\B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"NE\x9C", ' ', 0, nullptr, machine::err::kBadFileName},
    // Beyond the table.
    {"ABCDEFGH.XYZ", ' ', 0, "ABCDEFGHXYZ", 0},
    {"a.b*", ' ', 0, "A       B  ", 0},
    {"1:X", ' ', 0, nullptr, machine::err::kBadFileName},
    {"..", ' ', 0, nullptr, machine::err::kBadFileName},
    {"\"DEMO2\"", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A;B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A=B", ' ', 0, nullptr, machine::err::kBadFileName},
    {"AB:C", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A.B[", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A?.BAS", ' ', 0, nullptr, machine::err::kBadFileName},
    {"A?.BAS", '?', 0, "A???????BAS", 0},
};

void CheckCases(const NameCase* cases, std::size_t count, bool direct) {
  for (std::size_t i = 0; i < count; ++i) {
    const NameCase& c = cases[i];
    const Parsed p = direct ? Direct(c.text, c.fill) : Program(c.text, c.fill);
    if (c.error != 0) {
      EXPECT_EQ(p.error,
                std::optional<machine::ErrorCode>(static_cast<machine::ErrorCode>(c.error)))
          << '"' << c.text << '"';
      // Rows with an error have a null name, which must not reach the string comparison below.
      continue;
    }
    // A failed ASSERT leaves only this function, so the remaining rows of the table are skipped.
    // The error is read only while building the failure message, when it is known to be there.
    ASSERT_FALSE(p.error.has_value()) << '"' << c.text << "\": error " << int{*p.error};
    EXPECT_EQ(p.name.drive, c.drive) << '"' << c.text << '"';
    EXPECT_EQ(Name(p.name), c.name) << '"' << c.text << '"';
  }
}

// This form keeps inner blanks ("A B"), drops a star ("AB*C" gives ABC) and has a separate error
// for a part that is too long.
TEST(FileNames, ProgramForm) {
  CheckCases(kProgramForm, std::size(kProgramForm), false);
}

// This form drops blanks ("my prog" gives MYPROG), lets a star fill the rest of a part, and
// reports a part that is too long as a bad name.
TEST(FileNames, DirectForm) {
  CheckCases(kDirectForm, std::size(kDirectForm), true);
}

TEST(FileNames, TheDirectFormStopsOnTheCommaOrTheCarriageReturn) {
  EXPECT_EQ(Direct("PROG,T").next, 4u);
  // PROG.BAS takes positions 0 to 7 and the blank 8, so the comma is at 9: blanks before the stop
  // are passed over.
  EXPECT_EQ(Direct("PROG.BAS ,C").next, 9u);
  EXPECT_EQ(Direct("  PROG  ").next, 8u);
  // The '?' fill is needed here, because empty text with a blank fill is an error and gives no
  // position.
  EXPECT_EQ(Direct("", '?').next, 0u);
}

TEST(FileNames, TheDefaultExtensionFillsOnlyABlankOne) {
  FileName n = Program("PROG").name;
  ApplyDefaultExtension(n);
  EXPECT_EQ(Name(n), "PROG    BAS");
  // One character is enough to keep the extension: "T" followed by two blanks is not topped up
  // from BAS.
  FileName t = Program("PROG.T").name;
  ApplyDefaultExtension(t);
  EXPECT_EQ(Name(t), "PROG    T  ");
}

}  // namespace
}  // namespace tarn::files
