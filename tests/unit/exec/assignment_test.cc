// LET, DIM and COM: assignments in order, the records DIM and COM make, and
// their errors.
#include <gtest/gtest.h>

#include "machine/width.h"
#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using platform::Position;

using machine::ErrorCode;
namespace err = machine::err;
namespace {

using testing::StatementMachine;

TEST(Let, AssignsInOrder) {
  StatementMachine m;
  // Assignments run from left to right, so C already sees the new A and becomes 2.
  ASSERT_EQ(m.Run("LET A=1,B$=\"X\",C=A+1"), std::nullopt);
  EXPECT_EQ(m.Number("A"), " 1");
  EXPECT_EQ(m.String("B$"), "X");
  EXPECT_EQ(m.Number("C"), " 2");
  ASSERT_EQ(m.Run("A$=\"HELLO\""), std::nullopt);
  // Positions 2 to 4 take three characters, so W is dropped and HELLO becomes HXYZO.
  ASSERT_EQ(m.Run("A$(2,4)=\"XYZW\""), std::nullopt);
  EXPECT_EQ(m.String("A$"), "HXYZO");
  // A$ was never dimensioned and holds 10 characters, so the text is cut. LEN(A$) in the same
  // statement sees the cut string, and A(2) makes its array on first use.
  ASSERT_EQ(m.Run("A$=\"TOO LONG FOR TEN\",A(2)=LEN(A$)"), std::nullopt);
  EXPECT_EQ(m.String("A$"), "TOO LONG F");
  EXPECT_EQ(m.Number("A(2)"), " 10");
}

TEST(Let, Errors) {
  StatementMachine m;
  EXPECT_EQ(m.Run("LET A+1"), err::kLetWithoutEquals);
  EXPECT_EQ(m.Run("LET A=1,B"), err::kLetWithoutEquals);
  EXPECT_EQ(m.Run("LET 5=1"), err::kSyntax);
  EXPECT_EQ(m.Run("LET A=B$"), err::kTypeMismatch);
  // The first assignment of a failing statement has happened.
  EXPECT_EQ(m.Number("A"), " 1");
}

TEST(Dim, MakesStringsAndArraysOfTheGivenSize) {
  StatementMachine m;
  ASSERT_EQ(m.Run("DIM B$(40),E(3,4),F(2)"), std::nullopt);
  // 43 characters go into a string of 40, so XYZ is lost.
  ASSERT_EQ(m.Run("B$=\"0123456789012345678901234567890123456789XYZ\""), std::nullopt);
  EXPECT_EQ(m.Number("LEN(B$)"), " 40");
  ASSERT_EQ(m.Run("E(2,1)=7,E(3,4)=9,F(2)=5"), std::nullopt);
  EXPECT_EQ(m.Number("E(2,1)+E(3,4)+F(2)"), " 21");
  // Bounds are inclusive: E(3,4) was accepted above, and one column more is out of range.
  EXPECT_EQ(m.Run("E(3,5)=1"), err::kIntegerRange);
  EXPECT_EQ(m.Run("F(3)=1"), err::kIntegerRange);
}

TEST(Dim, Errors) {
  // The limits in the table fit elements of 8 bytes with 12 digits and 6 bytes otherwise, with a
  // total size below 65536. 8191 * 8 = 65528 passes the range check and 8192 * 8 = 65536 does not;
  // 10922 * 6 = 65532 passes and 10923 * 6 = 65538 does not. An array of 100 by 100 needs 80000 or
  // 60000 bytes, hence the two different errors.
  const bool t12 = machine::kDigits == 12;
  struct Case {
    const char* before;
    const char* dim;
    std::optional<ErrorCode> error;
  };
  const std::optional<ErrorCode> none;
  // The largest arrays each build admits do not fit in the free memory.
  const std::optional<ErrorCode> memory = err::kOutOfMemory;
  const Case cases[] = {
      {nullptr, "DIM A(0)", err::kZeroBound},
      {nullptr, "DIM A(3,0)", err::kZeroBound},
      {nullptr, "DIM A$(0)", err::kAlreadyDimensioned},
      {"DIM A(3)", "DIM A(3)", err::kAlreadyDimensioned},
      {"DIM A$(3)", "DIM A$(5)", err::kAlreadyDimensioned},
      {"X=A(1)", "DIM A(3)", err::kAlreadyDimensioned},  // made by its first use
      {"X=LEN(A$)", "DIM A$(20)", err::kAlreadyDimensioned},
      {"DIM A(3)", "DIM A$(3),A1(2)", none},  // names and kinds are distinct
      {nullptr, "DIM A", err::kExpectedCharacter},
      {nullptr, "DIM A(2", err::kExpectedCharacter},
      {nullptr, "DIM 5", err::kSyntax},
      {nullptr, "DIM A(65536)", err::kIntegerRange},
      {nullptr, "DIM A(100,100)", t12 ? std::optional<ErrorCode>(err::kIntegerRange) : memory},
      {nullptr, "DIM A(8191)", t12 ? memory : none},
      {nullptr, "DIM A(8192)", t12 ? std::optional<ErrorCode>(err::kIntegerRange) : none},
      {nullptr, "DIM A(10922)", t12 ? std::optional<ErrorCode>(err::kIntegerRange) : memory},
      {nullptr, "DIM A(10923)", err::kIntegerRange},
  };
  for (const Case& c : cases) {
    // A new machine for each case, because a name dimensioned by one case would make the next fail
    // as already dimensioned.
    StatementMachine m;
    if (c.before != nullptr) {
      ASSERT_EQ(m.Run(c.before), std::nullopt) << c.before;
    }
    EXPECT_EQ(m.Run(c.dim), c.error) << c.dim;
  }
}

TEST(Com, MakesTheCommonAreaAtTheStartOfARun) {
  StatementMachine m;
  m.Program({"10 END"});
  ASSERT_EQ(m.RunInProgram("COM A,B$(20),C(3)"), std::nullopt);
  // COM variables are the only ones so far, so the boundary is the end of the variables and a
  // second COM can still add to the area.
  EXPECT_EQ(m.in.expr.comBoundary, m.in.expr.variableEnd);
  ASSERT_EQ(m.RunInProgram("COM D"), std::nullopt);  // a second COM goes on from the first
  // These names are all in the common area, so no ordinary variable is made. A was never set and
  // counts as 0, which gives D = 2 and C(3)+D = 6.
  ASSERT_EQ(m.RunInProgram("B$=\"01234567890123456789X\",C(3)=4,D=A+2"), std::nullopt);
  EXPECT_EQ(m.String("B$"), "01234567890123456789");
  EXPECT_EQ(m.Number("C(3)+D"), " 6");
  const Position boundary = m.in.expr.comBoundary;
  // E is the first variable outside the common area. The boundary stays where it was, and from
  // here on COM is refused.
  ASSERT_EQ(m.RunInProgram("E=1"), std::nullopt);
  EXPECT_EQ(m.in.expr.comBoundary, boundary);
  EXPECT_EQ(m.RunInProgram("COM F"), err::kComAfterVariables);
}

TEST(Com, Errors) {
  struct Case {
    const char* before;
    const char* com;
    ErrorCode error;
  };
  // The first case fails because B already lies behind the common area. COM A,A fails on its
  // second name within one statement, and a string must state its length.
  const Case cases[] = {
      {"B=1", "COM A", err::kComAfterVariables},
      {"COM A", "COM A", err::kAlreadyDimensioned},
      {nullptr, "COM A,A", err::kAlreadyDimensioned},
      {nullptr, "COM A(0)", err::kZeroBound},
      {nullptr, "COM A$", err::kExpectedCharacter},
      {nullptr, "COM A$(0)", err::kAlreadyDimensioned},
  };
  for (const Case& c : cases) {
    StatementMachine m;
    m.Program({"10 END"});
    if (c.before != nullptr) {
      ASSERT_EQ(m.RunInProgram(c.before), std::nullopt) << c.before;
    }
    EXPECT_EQ(m.RunInProgram(c.com), c.error) << c.com;
  }
  StatementMachine m;
  // Run executes the statement directly, outside a program, where COM is not allowed.
  EXPECT_EQ(m.Run("COM A"), err::kProgramOnly);
}

}  // namespace
}  // namespace tarn::exec
