// INPUT: how typed lines are split into values, the "??" and the re-prompt,
// the prompt forms and the options.
#include <gtest/gtest.h>

#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using machine::ErrorCode;
namespace err = machine::err;
namespace msg = machine::msg;
namespace {

using testing::StatementMachine;

// The typed keys hold every line the statement will ask for, including the answers after a
// re-prompt. A check such as A*10+B folds two variables into one value, so swapped values show: 1
// and 2 give 12, not 21.
struct InputCase {
  const char* statement;
  const char* typed;   // keys, "\r" ending each line
  const char* output;  // everything written
  const char* check;   // an expression over the variables afterwards
  const char* value;
};

TEST(Input, SplitsTypedLinesIntoValues) {
  // Blanks around numbers are skipped, so -15 and 2 give -148. A string takes the rest of its
  // line, with commas, quotes and leading blanks. After bad input the whole list is read again
  // from the first variable. A$(2,3) replaces only characters 2 to 3 of "xxxxx", dropping the S. A
  // comma right after INPUT suppresses the line breaks, also before the re-prompt.
  const InputCase cases[] = {
      {"INPUT A,B", "1,2\r", "?1,2\r\n", "A*10+B", " 12"},
      {"INPUT A,B", " -1.5E1 , 2 \r", "? -1.5E1 , 2 \r\n", "A*10+B", "-148"},
      {"INPUT A,B", "1\r2\r", "?1\r\n??2\r\n", "A*10+B", " 12"},
      // Extra values, a bad terminator and an empty answer are bad input.
      {"INPUT A,B", "1,2,3\r4,5\r", "?1,2,3\r\n\r\nREENTER?4,5\r\n", "A*10+B", " 45"},
      {"INPUT A", "1X\r7\r", "?1X\r\n\r\nREENTER?7\r\n", "A", " 7"},
      {"INPUT A", "\r7\r", "?\r\n\r\nREENTER?7\r\n", "A", " 7"},
      {"INPUT A,B", "1;2\r3,4\r", "?1;2\r\n\r\nREENTER?3,4\r\n", "A*10+B", " 34"},
      {"INPUT A$", "  \"x\", y\r", "?  \"x\", y\r\n", "A$", "  \"x\", y"},
      {"INPUT A,B$", "1,AB,3\r", "?1,AB,3\r\n", "B$", "AB,3"},
      {"INPUT A$,B", "X\r5\r", "?X\r\n??5\r\n", "A$+STR(B)", "X5"},
      {"INPUT A$(2,3)", "QRS\r", "?QRS\r\n", "A$", "xQRxx"},
      {"INPUT \"N=\",A", "7\r", "N=7\r\n", "A", " 7"},
      {"INPUT \"\\\\A\",A", "7\r", "\\A7\r\n", "A", " 7"},
      {"INPUT ,A", "7\r", "?7", "A", " 7"},
      {"INPUT ,A", "Q\r7\r", "?QREENTER?7", "A", " 7"},
  };
  for (const InputCase& c : cases) {
    StatementMachine m;
    // The closing quote ends the stored text and is not printed, as the expected outputs show.
    m.SetMessage(msg::kInputReprompt, "REENTER\"");
    // The substring case needs an existing string of five characters to write into.
    ASSERT_EQ(m.RunInProgram("A$=\"xxxxx\""), std::nullopt);
    m.console.Type(c.typed);
    EXPECT_EQ(m.RunInProgram(c.statement), std::nullopt) << c.statement << " " << c.typed;
    EXPECT_EQ(m.Output(), c.output) << c.statement << " " << c.typed;
    const std::string check = c.check;
    // A dollar sign in the check expression means a string result, which needs the other
    // evaluator.
    EXPECT_EQ(check.find('$') == std::string::npos ? m.Number(check) : m.String(check), c.value)
        << c.statement << " " << c.typed;
  }
}

// The second value is one too many for a single variable. Without a trap this would bring the
// re-prompt; a nonzero errorTrap turns it into an error, so no second line is typed.
TEST(Input, BadInputIsAnErrorWhenATrapIsArmed) {
  StatementMachine m;
  m.in.exec.errorTrap = m.in.ProgramStart();
  m.console.Type("1,2\r");
  EXPECT_EQ(m.RunInProgram("INPUT A"), err::kBadInputTrapped);
}

// Of the five letters typed, a length limit of 3 lets only "ABC" through. Both length fields must
// then be zero, or the next read would inherit the limit.
TEST(Input, OptionsSetTheLimitsOfTheOneLineRead) {
  StatementMachine m;
  m.console.Type("ABCDE\r");
  ASSERT_EQ(m.RunInProgram("INPUT (3,0) A$"), std::nullopt);
  EXPECT_EQ(m.String("A$"), "ABC");
  EXPECT_EQ(m.in.con.inputMaxLength, 0);
  EXPECT_EQ(m.in.con.lengthLeft, 0);
}

// Both statements fail after their options have been read but before any input. A length limit of
// 5 left over from them would cut the later 1234567 to 12345.
TEST(Input, AFaultyStatementLeavesNoLimitsForTheNextInput) {
  StatementMachine m;
  EXPECT_EQ(m.RunInProgram("INPUT (5,9) \"ABC"), err::kPromptNotClosed);
  EXPECT_EQ(m.RunInProgram("INPUT (5,9) \"ABC\" A"), err::kExpectedCharacter);
  EXPECT_EQ(m.in.con.inputMaxLength, 0);
  EXPECT_EQ(m.in.con.inputTimeLimit, 0);
  m.console.Type("1234567\r");
  ASSERT_EQ(m.RunInProgram("INPUT A"), std::nullopt);
  EXPECT_EQ(m.Number("A"), " 1234567");
}

TEST(Input, Errors) {
  struct Case {
    const char* statement;
    bool direct;
    ErrorCode error;
  };
  // Lengths of 236 in either sign are out of range, as is a negative second option. Leaving that
  // option out is a syntax matter and gives a different error.
  const Case cases[] = {
      {"INPUT (5,0) A", true, err::kProgramOnly},
      {"INPUT (236,0) A", false, err::kIntegerRange},
      {"INPUT (-236,0) A", false, err::kIntegerRange},
      {"INPUT (5,-1) A", false, err::kIntegerRange},
      {"INPUT (5) A", false, err::kExpectedCharacter},
      {"INPUT \"ABC", false, err::kPromptNotClosed},
      {"INPUT \"ABC\" A", false, err::kExpectedCharacter},
      {"INPUT 5", false, err::kSyntax},
  };
  for (const Case& c : cases) {
    StatementMachine m;
    // With a number waiting, a statement wrongly accepted could finish its read and would then
    // fail the comparison.
    m.console.Type("1\r");
    EXPECT_EQ(m.Run(c.statement, c.direct), c.error) << c.statement;
  }
}

}  // namespace
}  // namespace tarn::exec
