// PRINT and LPRINT: zones, TAB, the line width and where a new line starts,
// as a table of statements and the exact bytes they write.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using machine::PeekChar;
namespace err = machine::err;
namespace {

using testing::StatementMachine;

std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

struct PrintCase {
  std::string statements;  // run one after another, separated by "|"
  std::string output;
  int printWidth = 79;
  int zoneWidth = 14;
};

TEST(Print, ZonesTabAndLineWidth) {
  const std::string s75 = Repeat('S', 75);
  const std::string s100 = Repeat('L', 100);
  const PrintCase cases[] = {
      {"PRINT", "\r\n"},
      {"PRINT \"A\",\"B\"", "A" + Repeat(' ', 13) + "B\r\n"},
      // Exactly at a zone start, the next zone is the one after.
      {"PRINT \"ABCDEFGHIJKLMN\",\"X\"", "ABCDEFGHIJKLMN" + Repeat(' ', 14) + "X\r\n"},
      {"PRINT ,\"A\"", Repeat(' ', 14) + "A\r\n"},
      {"PRINT \"A\",", "A" + Repeat(' ', 13)},
      {"PRINT 1;2;|PRINT 3", " 1 2 3\r\n"},
      {"PRINT 1,2", " 1" + Repeat(' ', 8) + " 2\r\n", 79, 10},
      {"PRINT TAB(5);\"X\"", "     X\r\n"},
      {"PRINT \"ABCDEFGHIJ\";TAB(5);\"X\"", "ABCDEFGHIJX\r\n"},
      {"PRINT TAB(3)", "   \r\n"},
      // A string breaks at the width, a number moves to the next line whole.
      {"PRINT \"" + s100 + "\"", Repeat('L', 79) + "\r\n" + Repeat('L', 21) + "\r\n"},
      {"PRINT \"" + s75 + "\";12345", s75 + "\r\n 12345\r\n"},
      {"PRINT \"" + s75 + "\";123", s75 + " 123\r\n"},
      {"PRINT \"ABCDEFGHIJKL\"", "ABCDEFGHIJ\r\nKL\r\n", 10},
      // Zones and TAB are not held to the width.
      {"PRINT \"ABCDEFGH\",\"X\"", "ABCDEFGH" + Repeat(' ', 6) + "\r\nX\r\n", 10},
      {"PRINT TAB(12);1", Repeat(' ', 12) + "\r\n 1\r\n", 10},
      {"PRINT \"A\\GB\\\\\"",
       "A\x07"
       "B\\\r\n"},
      {"PRINT -1;.5;1E12", "-1 .5 1E+ 12\r\n"},
  };
  for (const PrintCase& c : cases) {
    StatementMachine m;
    m.in.machine.printWidth = static_cast<std::uint8_t>(c.printWidth);
    m.in.machine.printZoneWidth = static_cast<std::uint8_t>(c.zoneWidth);
    std::string rest = c.statements;
    for (std::size_t bar; !rest.empty();
         rest = bar == std::string::npos ? "" : rest.substr(bar + 1)) {
      bar = rest.find('|');
      EXPECT_EQ(m.RunInProgram(rest.substr(0, bar)), std::nullopt) << c.statements;
    }
    EXPECT_EQ(m.Output(), c.output) << c.statements;
  }
}

TEST(Print, DirectModeStartsWithANewLine) {
  StatementMachine m;
  EXPECT_EQ(m.Run("PRINT"), std::nullopt);
  EXPECT_EQ(m.Run("PRINT 7;"), std::nullopt);
  EXPECT_EQ(m.Output(), "\r\n\r\n\r\n 7");
}

TEST(Print, TabErrors) {
  StatementMachine m;
  EXPECT_EQ(m.RunInProgram("PRINT TAB(300)"), err::kByteRange);
  EXPECT_EQ(m.RunInProgram("PRINT TAB(-1)"), err::kIntegerRange);
  EXPECT_EQ(m.RunInProgram("PRINT TAB 5"), err::kExpectedCharacter);
}

TEST(Print, AnythingElseAfterAnItemEndsTheLine) {
  StatementMachine m;
  m.Prepare("PRINT 1X", false);
  ExecuteStatement(m.in);
  EXPECT_EQ(m.Output(), " 1\r\n");
  // The dispatcher then refuses the rest.
  EXPECT_EQ(PeekChar(m.in), 'X');
}

TEST(Lprint, KeepsThePrinterColumnApartFromTheConsole) {
  StatementMachine m;
  ASSERT_EQ(m.RunInProgram("PRINT \"ABCDEF\";"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("LPRINT \"XY\";"), std::nullopt);
  EXPECT_EQ(m.in.con.printerColumn, 2);
  EXPECT_EQ(m.in.con.outputColumn, 6);
  ASSERT_EQ(m.RunInProgram("LPRINT TAB(4);\"Z\""), std::nullopt);
  ASSERT_EQ(m.RunInProgram("PRINT TAB(8);\"C\""), std::nullopt);
  EXPECT_EQ(m.printer.output, "XY  Z\r\n");
  EXPECT_EQ(m.Output(), "ABCDEF  C\r\n");
  EXPECT_FALSE(m.in.con.printerOutput);
  EXPECT_EQ(m.in.con.printerColumn, 0);
}

TEST(Lprint, AnErrorGivesTheConsoleBack) {
  StatementMachine m;
  ASSERT_EQ(m.RunInProgram("PRINT \"AB\";"), std::nullopt);
  EXPECT_EQ(m.RunInProgram("LPRINT \"Q\";1/0"), err::kDivisionByZero);
  EXPECT_FALSE(m.in.con.printerOutput);
  EXPECT_EQ(m.in.con.outputColumn, 2);
  EXPECT_EQ(m.in.con.printerColumn, 1);
  EXPECT_EQ(m.printer.output, "Q");
}

}  // namespace
}  // namespace tarn::exec
