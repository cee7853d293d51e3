// READ, DATA, RESTORE, TYP(0) and REM: which item comes next, and the errors.
#include "exec/data.h"

#include <gtest/gtest.h>

#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using platform::Position;

using machine::ErrorCode;
using machine::PeekChar;
namespace err = machine::err;
namespace tok = machine::tok;
namespace {

using testing::StatementMachine;

TEST(Read, TakesItemsInOrderAndRestoreStartsAgain) {
  StatementMachine m;
  m.Program({"10 DATA 1,\"A\",2", "20 PRINT 0"});
  ASSERT_EQ(m.RunInProgram("READ X,Y$,Z"), std::nullopt);
  EXPECT_EQ(m.Number("X"), " 1");
  EXPECT_EQ(m.String("Y$"), "A");
  EXPECT_EQ(m.Number("Z"), " 2");
  EXPECT_EQ(m.RunInProgram("READ X"), err::kNoData);
  ASSERT_EQ(m.RunInProgram("RESTORE"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("READ X"), std::nullopt);
  EXPECT_EQ(m.Number("X"), " 1");
}

// With an error set, value and check stay null. Otherwise check is either one string expression or
// several numeric ones separated by semicolons.
struct ItemCase {
  std::initializer_list<std::string_view> program;
  const char* read;
  std::optional<ErrorCode> error;
  const char* value = nullptr;  // of the expression `check` afterwards
  const char* check = nullptr;
};

TEST(Read, WhichItemComesNext) {
  const std::optional<ErrorCode> none;
  const ItemCase cases[] = {
      // Only a comma continues a DATA statement.
      {{"10 DATA 12X,5", "20 DATA 7"}, "READ A,B", none, " 12 7", "A;B"},
      {{"10 DATA 1:DATA 2", "20 DATA 3"}, "READ A,B,C", none, " 1 2 3", "A;B;C"},
      {{"10 DATA -5,1E-3,.5E+1"}, "READ A,B,C", none, "-5 .001 5", "A;B;C"},
      {{"10 REM DATA 9", "20 DATA 4"}, "READ A", none, " 4", "A"},
      {{"10 IF 1 THEN DATA 9", "20 DATA 4"}, "READ A", none, " 4", "A"},
      {{"10 DATA \"A:B\",\"\""}, "READ A$,B$", none, "A:B", "A$+B$"},
      {{"10 DATA \"TOO LONG FOR TEN\""}, "READ A$", none, "TOO LONG F", "A$"},
      {{"10 DATA ABC"}, "READ A$", err::kSyntax},
      {{"10 DATA \"ABC"}, "READ A$", err::kSyntax},
      {{"10 DATA \"1\""}, "READ A", err::kBadDataItem},
      {{"10 DATA"}, "READ A", err::kBadDataItem},
      {{"10 PRINT 1"}, "READ A", err::kNoData},
      {{"10 DATA 1"}, "READ 5", err::kSyntax},
  };
  for (const ItemCase& c : cases) {
    StatementMachine m;
    m.Program(c.program);
    EXPECT_EQ(m.RunInProgram(c.read), c.error) << *c.program.begin();
    if (c.error || c.value == nullptr) continue;
    const std::string check = c.check;
    // A dollar sign anywhere in the expression selects the string check.
    if (check.find('$') != std::string::npos) {
      EXPECT_EQ(m.String(check), c.value) << *c.program.begin();
    } else {
      std::string printed;
      // Splits check at the semicolons; the last part ends at the string's end, which puts from
      // past the size and stops the loop. Number gives a positive value a leading space, so 12 and
      // 7 join to " 12 7".
      for (std::size_t from = 0, to; from <= check.size(); from = to + 1) {
        to = check.find(';', from);
        if (to == std::string::npos) to = check.size();
        printed += m.Number(check.substr(from, to - from));
      }
      EXPECT_EQ(printed, c.value) << *c.program.begin();
    }
  }
}

TEST(Read, RestoreToALineStartsAtItsFirstData) {
  StatementMachine m;
  m.Program({"10 DATA 1,2", "100 DATA 3:DATA 4", "110 DATA 5"});
  ASSERT_EQ(m.RunInProgram("READ A"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("RESTORE 100"), std::nullopt);
  ASSERT_EQ(m.RunInProgram("READ A,B,C"), std::nullopt);
  EXPECT_EQ(m.Number("A*100+B*10+C"), " 345");
  EXPECT_EQ(m.RunInProgram("RESTORE 50"), err::kNoSuchLine);
  RestoreToLine(m.in, 10);
  ASSERT_EQ(m.RunInProgram("READ A"), std::nullopt);
  EXPECT_EQ(m.Number("A"), " 1");
}

TEST(Read, ASearchInsideAThenPartKeepsItsTerminator) {
  StatementMachine m;
  m.Program({"10 DATA 1", "20 DATA 2"});
  // The search crosses line ends; the ELSE still ends the THEN part.
  m.Prepare("IF 1 THEN READ A,B ELSE PRINT 9", false);
  ExecuteStatement(m.in);
  EXPECT_EQ(PeekChar(m.in), tok::kElse);
  EXPECT_EQ(m.in.exec.statementTerminator, tok::kElse);
  EXPECT_EQ(m.Number("A*10+B"), " 12");
  EXPECT_EQ(m.Output(), "");
}

TEST(Read, DirectReadBeforeAnyRunStartsAtTheFirstData) {
  StatementMachine m;
  m.Program({"10 DATA 8"});
  // Zero stands for no position yet; READ must then look for the first DATA itself.
  m.in.exec.dataPosition = 0;
  ASSERT_EQ(m.Run("READ A"), std::nullopt);
  EXPECT_EQ(m.Number("A"), " 8");
}

TEST(Typ, TellsTheNextItemWithoutTakingIt) {
  StatementMachine m;
  m.Program({"10 DATA 1,\"S\"", "20 DATA 2"});
  // TYP(0) gives 1 for a number, 2 for a string and 3 when no item is left. It has to leave this
  // position alone, or the READ after it would miss an item.
  const Position start = m.in.exec.dataPosition;
  EXPECT_EQ(m.Number("TYP(0)"), " 1");
  EXPECT_EQ(m.in.exec.dataPosition, start);
  ASSERT_EQ(m.RunInProgram("READ A"), std::nullopt);
  // Two calls in one expression both see the string: 2 * 10 + 2 = 22.
  EXPECT_EQ(m.Number("TYP(0)*10+TYP(0)"), " 22");
  ASSERT_EQ(m.RunInProgram("READ A$"), std::nullopt);
  EXPECT_EQ(m.Number("TYP(0)"), " 1");
  ASSERT_EQ(m.RunInProgram("READ A"), std::nullopt);
  EXPECT_EQ(m.Number("TYP(0)"), " 3");
}

TEST(DataAndRem, SkipTheirText) {
  StatementMachine m;
  EXPECT_EQ(m.Run("DATA 1,2"), err::kProgramOnly);
  // In a program DATA is passed over as a whole, and the colon inside the quotes does not end it.
  EXPECT_EQ(m.RunInProgram("DATA 1,\"A:B\",2"), std::nullopt);
  // REM takes the rest of the line, colon included, so PRINT 1 does not run and the output stays
  // empty.
  EXPECT_EQ(m.Run("REM A:PRINT 1"), std::nullopt);
  EXPECT_EQ(m.Output(), "");
}

}  // namespace
}  // namespace tarn::exec
