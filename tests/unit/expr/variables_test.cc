// The VariableArea: the record bytes, lookups by name and kind, arrays and
// their subscripts, DIM's checks, the creation undo and CHAIN's cut.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "machine/error_codes.h"
#include "machine/width.h"
#include "tests/unit/expr/test_support.h"

namespace tarn::expr {

using platform::Position;
namespace {

using testing::Bytes;
using testing::Error;
using testing::ErrorOf;
using testing::ExprMachine;
using testing::Ok;
namespace err = machine::err;
constexpr int N = machine::kNumberBytes;

void Append(Bytes& b, std::initializer_list<int> bytes) {
  for (const int x : bytes) b.push_back(static_cast<std::uint8_t>(x));
}
void AppendWord(Bytes& b, int w) {
  Append(b, {w & 0xFF, w >> 8});
}
void AppendZeros(Bytes& b, int n) {
  b.insert(b.end(), static_cast<std::size_t>(n), 0);
}

TEST(ExprVariables, RecordLayoutInTheImage) {
  ExprMachine m;
  ASSERT_EQ(m.Number("A+AB1+LEN(A$)+A(3)+B"), Ok("0"));
  EXPECT_EQ(m.in.expr.variableStart, m.in.ProgramEnd() + 1);

  // Offsets from the chain heads; every record of chain A links to the next.
  const int a = kChainHeadBytes, ab1 = a + 4 + N, aString = ab1 + 6 + N, aArray = aString + 18;
  const int b = aArray + 10 + 10 * N;
  Bytes expected;
  Append(expected, {1, kind::kNumeric});  // A: no characters after the letter
  AppendWord(expected, ab1);
  AppendZeros(expected, N);
  Append(expected, {3, 'B', '1', kind::kNumeric});  // AB1
  AppendWord(expected, aString);
  AppendZeros(expected, N);
  Append(expected, {1, kind::kString});  // A$: maximum 10, length 0
  AppendWord(expected, aArray);
  AppendWord(expected, 10);
  AppendWord(expected, 0);
  AppendZeros(expected, 10);
  Append(expected, {1, kind::kArray});  // A( ): one dimension of 10
  AppendWord(expected, 0);
  AppendWord(expected, 10 * N);
  AppendWord(expected, 10);
  AppendWord(expected, 0);
  AppendZeros(expected, 10 * N);
  Append(expected, {1, kind::kNumeric});  // B, alone in chain B
  AppendWord(expected, 0);
  AppendZeros(expected, N);
  EXPECT_EQ(m.Records(), expected);
  EXPECT_EQ(m.ChainHead('A'), a);
  EXPECT_EQ(m.ChainHead('B'), b);
  EXPECT_EQ(m.ChainHead('C'), 0);
}

TEST(ExprVariables, NamesAndKindsAreDistinct) {
  ExprMachine m;
  m.SetNumber("A", "1");
  m.SetNumber("AB1", "2");
  m.SetNumber("AB2", "3");
  m.SetNumber("A(1)", "4");
  ASSERT_EQ(m.AssignTo("A$", "\"5\""), 0);
  EXPECT_EQ(m.Number("A*10000+AB1*1000+AB2*100+A(1)*10+VAL(A$)"), Ok("12345"));
  // All characters count; past 127 after the first letter they are ignored.
  const std::string tail(127, 'X');
  m.SetNumber("Y" + tail + "1", "6");
  EXPECT_EQ(m.Number("Y" + tail + "2"), Ok("6"));
  EXPECT_EQ(m.Number("Y" + tail.substr(1) + "1"), Ok("0"));
}

TEST(ExprVariables, ArraySubscripts) {
  ExprMachine m;
  // Undeclared: one dimension of 10.
  EXPECT_EQ(m.Number("A(10)"), Ok("0"));
  EXPECT_EQ(m.Number("A(11)"), Error(err::kIntegerRange));
  EXPECT_EQ(m.Number("A(0)"), Error(err::kIntegerRange));
  EXPECT_EQ(m.Number("A(1,1)"), Error(err::kExpectedCharacter));
  EXPECT_EQ(m.Number("A(1"), Error(err::kExpectedCharacter));

  const std::array<std::uint16_t, 2> bounds = {3, 4};
  CreateArray(m.in, ExprMachine::Name("M"), bounds);
  m.SetNumber("M(2,1)", "42");
  m.SetNumber("M(3,4)", "7");
  // M(2,1) is element 4 (last subscript fastest).
  const Position data = FindVariable(m.in, ExprMachine::Name("M"), kind::kArray);
  const Position first = static_cast<Position>(data + 2 + 2 * 2 + 2);
  EXPECT_EQ(testing::FreeText(machine::DecimalNumber::Load(m.in.image.At(first + 4 * N))), "42");
  EXPECT_EQ(m.in.image.Word(data), 12 * N);
  EXPECT_EQ(m.Number("M(2,1)+M(3,4)"), Ok("49"));
  EXPECT_EQ(m.Number("M(3,5)"), Error(err::kIntegerRange));
  EXPECT_EQ(m.Number("M(4,1)"), Error(err::kIntegerRange));
  EXPECT_EQ(m.Number("M(1)"), Error(err::kExpectedCharacter));
  EXPECT_EQ(m.Number("M(1;2)"), Error(err::kExpectedCharacter));
}

TEST(ExprVariables, CreationChecks) {
  ExprMachine m;
  const auto dim = [&](const char* name, std::initializer_list<std::uint16_t> b) {
    return ErrorOf([&] { CreateArray(m.in, ExprMachine::Name(name), b); });
  };
  EXPECT_EQ(dim("Z", {3, 0}), err::kZeroBound);
  EXPECT_EQ(dim("Z", {300, 300}), err::kIntegerRange);
  // The byte count must fit in 16 bits too: 8191 numbers in TARN12, 10922 in
  // TARN8; one more is refused before the memory is even looked at.
  const std::uint16_t most = machine::kDigits == 12 ? 8191 : 10922;
  EXPECT_EQ(dim("Z", {static_cast<std::uint16_t>(most + 1)}), err::kIntegerRange);
  EXPECT_EQ(dim("Z", {most}), err::kOutOfMemory);
  EXPECT_EQ(dim("Z", {3}), 0);
  EXPECT_EQ(dim("Z", {3}), err::kAlreadyDimensioned);
  EXPECT_EQ(dim("Z", {4}), err::kAlreadyDimensioned);
  const auto str = [&](const char* name, std::uint16_t capacity) {
    return ErrorOf([&] { CreateString(m.in, ExprMachine::Name(name), capacity); });
  };
  EXPECT_EQ(str("S$", 0), err::kAlreadyDimensioned);
  EXPECT_EQ(str("S$", 40), 0);
  EXPECT_EQ(str("S$", 40), err::kAlreadyDimensioned);
  ASSERT_EQ(m.AssignTo("S$", "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\""), 0);
  EXPECT_EQ(m.String("S$"), Ok("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  // A first use makes the default; DIM cannot follow it.
  EXPECT_EQ(m.Number("LEN(T$)"), Ok("0"));
  EXPECT_EQ(str("T$", 40), err::kAlreadyDimensioned);
}

TEST(ExprVariables, AllocationStopsAtTheStack) {
  ExprMachine m;
  const Position end = m.in.expr.variableEnd;
  const std::uint32_t room = m.in.expr.stackPointer - end;
  EXPECT_EQ(ErrorOf([&] { AllocateVariableBytes(m.in, room + 1); }), err::kOutOfMemory);
  EXPECT_EQ(m.in.expr.variableEnd, end);
  EXPECT_EQ(AllocateVariableBytes(m.in, room), end);
  EXPECT_EQ(m.in.expr.variableEnd, m.in.expr.stackPointer);
  // A record that cannot be made leaves no trace.
  EXPECT_EQ(m.Number("Q"), Error(err::kOutOfMemory));
  EXPECT_EQ(m.ChainHead('Q'), 0);
  EXPECT_FALSE(m.in.exec.variableCreated);
}

TEST(ExprVariables, UndoRemovesOnlyTheLastCreation) {
  ExprMachine m;
  m.SetNumber("K", "5");
  const Position afterK = m.in.expr.variableEnd;
  m.in.exec.variableCreated = false;  // a new statement
  // The statement creates A, then B, then fails on B's subscript.
  EXPECT_EQ(m.Number("A+B(11)"), Error(err::kIntegerRange));
  ASSERT_TRUE(m.in.exec.variableCreated);
  UndoVariableCreation(m.in);
  EXPECT_EQ(m.ChainHead('B'), 0);
  EXPECT_NE(m.ChainHead('A'), 0);
  EXPECT_EQ(m.in.expr.variableEnd, afterK + 4 + N);
  EXPECT_EQ(m.Number("K"), Ok("5"));
  // A second undo has nothing left to do.
  UndoVariableCreation(m.in);
  EXPECT_EQ(m.in.expr.variableEnd, afterK + 4 + N);
  // A record in the middle of a chain: its link is cleared.
  m.SetNumber("KA", "1");
  UndoVariableCreation(m.in);
  EXPECT_EQ(m.in.image.Word(static_cast<Position>(m.in.expr.variableStart + m.ChainHead('K') + 2)),
            0);
  EXPECT_EQ(m.Number("KA+K"), Ok("5"));
}

TEST(ExprVariables, ChainCutAtComBoundary) {
  ExprMachine m;
  m.SetNumber("A", "1");
  ASSERT_EQ(m.AssignTo("C$", "\"KEPT\""), 0);
  m.in.expr.comBoundary = m.in.expr.variableEnd;
  m.SetNumber("AB", "2");
  m.SetNumber("B", "3");
  m.SetNumber("C", "4");
  CutChainsAtComBoundary(m.in);
  EXPECT_EQ(m.in.expr.variableEnd, m.in.expr.comBoundary);
  EXPECT_EQ(m.ChainHead('B'), 0);
  EXPECT_EQ(m.Number("A*10+AB+B+C"), Ok("10"));
  EXPECT_EQ(m.String("C$"), Ok("KEPT"));
}

TEST(ExprVariables, ResetEmptiesTheArea) {
  ExprMachine m;
  m.SetNumber("A", "1");
  m.GrowProgram(100);
  ResetVariableArea(m.in);
  EXPECT_EQ(m.in.expr.variableStart, m.in.ProgramEnd() + 1);
  EXPECT_EQ(m.in.expr.variableEnd, m.in.expr.variableStart + kChainHeadBytes);
  EXPECT_EQ(m.in.expr.comBoundary, m.in.expr.variableEnd);
  EXPECT_EQ(m.ChainHead('A'), 0);
  EXPECT_EQ(m.Number("A"), Ok("0"));
}

}  // namespace
}  // namespace tarn::expr
