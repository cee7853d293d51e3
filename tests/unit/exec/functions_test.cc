// User functions: the prescan's errors, one-line and multi-line calls,
// local numeric and global string parameters, recursion, and the stack a
// call leaves behind.
#include <gtest/gtest.h>

#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using platform::Position;

using machine::ErrorCode;
using machine::PeekChar;
namespace err = machine::err;
using machine::kCarriageReturn;
namespace {

using testing::ErrorOf;
using testing::StatementMachine;

// Program hands back what the prescan found, and on an error the TextPointer is left inside the
// blamed line, so looking up the record that holds it gives the line number to compare.
TEST(RegisterFunctions, Errors) {
  struct Case {
    std::initializer_list<std::string_view> program;
    std::optional<ErrorCode> error;
    std::uint16_t reportedLine;  // the line holding the TextPointer
  };
  const std::optional<ErrorCode> none;
  const Case cases[] = {
      {{"10 DEF FNA(X)=1", "20 DEF FNA$(X)=\"\"", "30 DEF FNB(X)", "40 FNEND"}, none, 0},
      {{"10 PRINT 1", "20 FNEND", "30 DEF FNA(X)=1"}, err::kFnendBeforeDef, 20},
      {{"10 DEF FNA(X)=1", "20 DEF FNA(Y)=2"}, err::kFunctionTwice, 20},
      {{"10 DEF A(X)=1"}, err::kSyntax, 10},
      {{"10 DEF FNA X"}, err::kExpectedCharacter, 10},
      {{"10 DEF FNA(X)", "20 RETURN 1", "30 PRINT 2"}, err::kDefWithoutFnend, 30},
      {{"10 DEF FNA(X)", "20 DEF FNB(X)=1", "30 FNEND", "40 END"}, err::kDefWithoutFnend, 40},
  };
  for (const Case& c : cases) {
    StatementMachine m;
    EXPECT_EQ(m.Program(c.program), c.error) << *c.program.begin();
    // An accepted program has no blamed line, so its TextPointer means nothing here.
    if (!c.error) continue;
    const Position record = program::FindLineAt(m.in, m.in.exec.textPointer);
    EXPECT_EQ(program::RecordNumber(m.in, record), c.reportedLine) << *c.program.begin();
  }
}

TEST(FnCall, OneLineFunctionLeavesItsParameterAsItWas) {
  StatementMachine m;
  m.Program({"10 DEF FNA(X)=X*X", "20 DEF FNB(X,Y)=X-Y"});
  ASSERT_EQ(m.RunInProgram("X=5"), std::nullopt);
  const Position level = m.in.expr.stackPointer;
  EXPECT_EQ(m.Number("FNA(3)"), " 9");
  // Whatever the call stacked for its parameter and return must be gone, or each call would use up
  // a little more memory.
  EXPECT_EQ(m.in.expr.stackPointer, level);
  EXPECT_EQ(m.Number("X"), " 5");
  // The argument is evaluated before the parameter changes.
  EXPECT_EQ(m.Number("FNA(X+1)"), " 36");
  // The inner call runs while the outer argument is being evaluated: FNA(2) is 4, FNA(4) is 16,
  // plus 1 is 17.
  EXPECT_EQ(m.Number("FNA(FNA(2))+1"), " 17");
  // Subtraction shows the order of the parameters: 10-3 is 7, doubled 14, where swapped arguments
  // would give -14.
  EXPECT_EQ(m.Number("FNB(10,3)*2"), " 14");
  EXPECT_EQ(m.Number("X"), " 5");
}

// Each level stacks the caller's N before setting its own, and the multiplication by N waits until
// the inner call returns. The calls go down to N=1 and the product 10*9*...*1 is 3628800.
TEST(FnCall, RecursionGivesEachLevelItsOwnNumericParameters) {
  StatementMachine m;
  m.Program({"10 DEF FNF(N)", "20 IF N<=1 THEN RETURN 1", "30 RETURN N*FNF(N-1)", "40 FNEND"});
  ASSERT_EQ(m.RunInProgram("N=99"), std::nullopt);
  const Position level = m.in.expr.stackPointer;
  EXPECT_EQ(m.Number("FNF(10)"), " 3628800");
  // The product alone would not show a missed restore, as N is read before the inner call; the
  // caller's 99 does.
  EXPECT_EQ(m.Number("N"), " 99");
  EXPECT_EQ(m.in.expr.stackPointer, level);
  EXPECT_EQ(m.in.exec.functionDepth, 0);
  EXPECT_EQ(m.in.exec.statementTerminator, kCarriageReturn);
}

TEST(FnCall, StringParametersAreGlobal) {
  StatementMachine m;
  m.Program({"10 DEF FNS$(A$,N)", "20 A$=A$+\"!\"", "30 RETURN A$+STR(N)", "40 FNEND"});
  ASSERT_EQ(m.RunInProgram("A$=\"ORIG\""), std::nullopt);
  EXPECT_EQ(m.String("FNS$(\"X\",3)"), "X!3");
  EXPECT_EQ(m.String("A$"), "X!");
}

// The result string is built above the call's own stack entries, which have to go while the string
// stays. FNT$ makes this harder by returning from inside a FOR loop at I=2, with the loop still
// open. There S$ is "AZ", from CHR(65) and CHR(90), so the result is "AZAZ" before the dot is
// added.
TEST(FnCall, AStringValueSurvivesTheFramesBelowIt) {
  StatementMachine m;
  m.Program({"10 DEF FNR$(X,Y)=CHR(65+X)+CHR(65+Y)", "20 DEF FNT$(S$)", "30 FOR I=1 TO 3",
             "40 IF I=2 THEN RETURN S$+S$", "50 NEXT I", "60 FNEND"});
  const Position level = m.in.expr.stackPointer;
  EXPECT_EQ(m.String("\"<\"+FNR$(1,2)+\">\""), "<BC>");
  EXPECT_EQ(m.String("FNT$(FNR$(0,25))+\".\""), "AZAZ.");
  EXPECT_EQ(m.in.expr.stackPointer, level);
}

TEST(FnCall, MultiLineBodyRunsStatementsUntilReturn) {
  StatementMachine m;
  m.Program({"10 DEF FNS(N)", "20 T=0", "30 FOR I=1 TO 10", "40 T=T+I",
             "50 IF I=N THEN RETURN T*100", "60 NEXT I", "70 RETURN -1", "80 FNEND"});
  const Position level = m.in.expr.stackPointer;
  // The loop is left at I=4 with T=1+2+3+4=10, so the function gives 1000 and the expression 1001.
  EXPECT_EQ(m.Number("FNS(4)+1"), " 1001");
  EXPECT_EQ(m.Number("FNS(20)"), "-1");
  EXPECT_EQ(m.in.expr.stackPointer, level);
}

TEST(FnCall, Errors) {
  StatementMachine m;
  m.Program({"10 DEF FNA(X)=X", "20 DEF FNB(X,Y)=X", "30 DEF FNC$(X)=\"C\"", "40 DEF FND(X)=X)"});
  // The two helpers differ in the type they ask for, which is why the numeric FNA fails with a
  // type mismatch under the string one.
  const auto number = [&](const char* e) { return ErrorOf([&] { m.Number(e); }); };
  const auto string = [&](const char* e) { return ErrorOf([&] { m.String(e); }); };
  EXPECT_EQ(number("FNA(1,2)"), err::kArgumentCount);
  EXPECT_EQ(number("FNB(1)"), err::kArgumentCount);
  EXPECT_EQ(number("FNA(1;2)"), err::kSyntax);
  EXPECT_EQ(number("FNZ(1)"), err::kUndefinedFunction);
  EXPECT_EQ(string("FNA(1)"), err::kTypeMismatch);
  EXPECT_EQ(number("FNA+1"), err::kExpectedCharacter);
  EXPECT_EQ(number("FND(1)"), err::kSyntax);  // junk after the function's expression
  // This stays last because it changes the mode for whatever follows; the same call is legal in a
  // running program.
  m.in.exec.directMode = true;
  EXPECT_EQ(number("FNA(1)"), err::kProgramOnly);
}

// Neither function has an end condition, so the call must stop with the interpreter's own memory
// error instead of exhausting the host's stack. Both a numeric and a string parameter are tried,
// as they are passed differently.
TEST(FnCall, RunawayRecursionRunsOutOfMemory) {
  StatementMachine m;
  m.Program({"10 DEF FNA(X)=FNA(X+1)", "20 DEF FNB$(S$)=FNB$(S$)"});
  EXPECT_EQ(ErrorOf([&] { m.Number("FNA(1)"); }), err::kOutOfMemory);
  EXPECT_EQ(ErrorOf([&] { m.String("FNB$(\"\")"); }), err::kOutOfMemory);
}

TEST(DefAndFnend, AsStatements) {
  StatementMachine m;
  m.Program({"10 DEF FNA(X)", "20 RETURN 1", "30 FNEND", "40 PRINT 2"});
  EXPECT_EQ(m.Run("DEF FNQ(X)=1"), err::kProgramOnly);
  // Reaching a one-line DEF while running is harmless, but behind THEN the same text is refused.
  EXPECT_EQ(m.RunInProgram("DEF FNQ(X)=1"), std::nullopt);
  EXPECT_EQ(m.RunInProgram("IF 1 THEN DEF FNQ(X)=1"), err::kDefInsideThen);
  EXPECT_EQ(m.RunInProgram("IF 1 THEN FNEND"), err::kDefInsideThen);
  EXPECT_EQ(m.RunInProgram("FNEND"), err::kFnendExecuted);
  EXPECT_EQ(m.Run("FNEND"), err::kProgramOnly);
  // A multi-line DEF reached in the program skips to after its FNEND.
  m.in.exec.directMode = false;
  m.in.exec.textPointer = program::RecordText(program::FindExactLine(m.in, 10));
  ExecuteStatement(m.in);
  EXPECT_EQ(program::RecordNumber(m.in, program::FindLineAt(m.in, m.in.exec.textPointer)), 30);
  EXPECT_EQ(PeekChar(m.in), kCarriageReturn);
}

}  // namespace
}  // namespace tarn::exec
