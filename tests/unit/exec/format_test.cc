// The % format item of PRINT: what each item leaves in currentFormat and
// defaultFormat, its errors, and how long a format lasts.
#include <gtest/gtest.h>

#include "machine/width.h"
#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using machine::ErrorCode;
namespace err = machine::err;
namespace {

using testing::StatementMachine;

constexpr std::uint8_t Z = machine::kStripZeros, C = machine::kCommas, P = machine::kPlus,
                       D = machine::kDollar;

struct FormatCase {
  const char* item;
  std::optional<ErrorCode> error;  // in both builds unless `error8` differs
  std::uint8_t flags = 0;
  char kind = '#';
  int width = 0;
  int decimals = 0;
};

TEST(FormatItem, ReadsFlagsWidthsAndKinds) {
  const bool t12 = machine::kDigits == 12;
  const std::optional<ErrorCode> none;
  const FormatCase cases[] = {
      {"%10F2", none, 0, 'F', 10, 2},
      {"%Z$C12F2", none, Z | D | C, 'F', 12, 2},
      {"%+8I", none, P, 'I', 8, 0},
      {"%12E6", none, 0, 'E', 12, 6},
      {"%10E4", none, 0, 'E', 10, 4},
      {"%1I", none, 0, 'I', 1, 0},
      {"%10F9", none, 0, 'F', 10, 9},
      {"%25F2", none, 0, 'F', 25, 2},
      {"%ZC", none, Z | C, '#', 0, 0},  // flags alone keep the free format
      {"%", none, 0, '#', 0, 0},
      {"%31F2", t12 ? none : std::optional<ErrorCode>(err::kBadFormat), 0, 'F', 31, 2},
      {"%26I", t12 ? none : std::optional<ErrorCode>(err::kBadFormat), 0, 'I', 26, 0},
      {"%32F2", err::kBadFormat},
      {"%0I", err::kBadFormat},
      {"%10F", err::kBadFormat},    // decimals missing
      {"%10F10", err::kBadFormat},  // decimals not below the width
      {"%10E5", err::kBadFormat},   // no room for the exponent
      {"%12E7", err::kBadFormat},
      {"%999I", err::kBadFormat},
      {"%8X", err::kBadFormatType},
      {"%8", err::kBadFormatType},
  };
  for (const FormatCase& c : cases) {
    StatementMachine m;
    const auto e = m.RunInProgram(std::string("PRINT ") + c.item + ";");
    EXPECT_EQ(e, c.error) << c.item;
    if (e) continue;
    const machine::PrintFormat& f = m.in.expr.currentFormat;
    EXPECT_EQ(f.flags, c.flags) << c.item;
    EXPECT_EQ(f.kind, c.kind) << c.item;
    if (c.kind != '#') {
      EXPECT_EQ(f.width, c.width) << c.item;
      EXPECT_EQ(f.decimals, c.decimals) << c.item;
    }
    // Without "#" the default stays the free format.
    EXPECT_EQ(m.in.expr.defaultFormat.kind, '#') << c.item;
  }
}

TEST(FormatItem, HashMakesTheDefaultAndDCopiesItBack) {
  StatementMachine m;
  ASSERT_EQ(m.RunInProgram("PRINT %#Z6F1;"), std::nullopt);
  const machine::PrintFormat& d = m.in.expr.defaultFormat;
  EXPECT_EQ(d.flags, Z);  // the "#" bit itself is not kept
  EXPECT_EQ(d.kind, 'F');
  EXPECT_EQ(d.width, 6);
  EXPECT_EQ(d.decimals, 1);
  // A later item starts from the free format; D brings the default back and
  // further flags add to it.
  ASSERT_EQ(m.RunInProgram("PRINT %C;"), std::nullopt);
  EXPECT_EQ(m.in.expr.currentFormat.kind, '#');
  ASSERT_EQ(m.RunInProgram("PRINT %D$;"), std::nullopt);
  EXPECT_EQ(m.in.expr.currentFormat.kind, 'F');
  EXPECT_EQ(m.in.expr.currentFormat.flags, Z | D);
  EXPECT_EQ(m.in.expr.defaultFormat.flags, Z);
}

TEST(FormatItem, LastsForItsStatementUnlessMadeTheDefault) {
  StatementMachine m;
  ASSERT_EQ(m.RunInProgram("PRINT %5F2;3.14159;1"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("PRINT 1"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("PRINT %#5F2;"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("PRINT 1;%;2;%D;3"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("PRINT 4"), std::nullopt);
  EXPECT_EQ(m.Output(),
            " 3.14 1.00\r\n"
            " 1\r\n"
            " 1.00 2 3.00\r\n"
            " 4.00\r\n");
}

TEST(FormatItem, NumberErrorsComeFromTheFormat) {
  StatementMachine m;
  EXPECT_EQ(m.RunInProgram("PRINT %3I;1234"), err::kFieldOverflow);
  EXPECT_EQ(m.RunInProgram("PRINT %8I;.5"), err::kNotInteger);
}

}  // namespace
}  // namespace tarn::exec
