// Expressions of the stored program run from their decoded form: the value,
// the bytes left in the ControlStack's slots, the stack pointer, the end of
// the expression and any error are those of the same text read in a direct
// line (which is never decoded), on every evaluation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec {

using platform::Position;

using machine::ErrorCode;
namespace err = machine::err;
namespace {

using testing::StatementMachine;

struct Evaluation {
  std::optional<ErrorCode> error;
  int endOffset = 0;  // TextPointer after the evaluation (or at the error), from the start
  Position stackPointer = 0;
  std::vector<std::uint8_t> slots;  // the bytes below the stack pointer it started from

  friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

constexpr int kSlotBytes = 96;

Evaluation EvaluateAt(StatementMachine& m, Position start) {
  machine::Interpreter& in = m.in;
  const Position level = in.expr.stackPointer;
  const auto low = static_cast<Position>(level - kSlotBytes + 1);
  in.image.Fill(low, kSlotBytes, 0xA5);
  in.exec.textPointer = start;
  Evaluation e;
  e.error = testing::ErrorOf([&] { expr::EvaluateExpression(in); });
  e.endOffset = in.exec.textPointer - start;
  e.stackPointer = in.expr.stackPointer;
  e.slots.assign(in.image.At(low), in.image.At(low) + kSlotBytes);
  in.expr.stackPointer = level;
  return e;
}

struct Case {
  const char* text;
  bool decoded;  // whether the plain form covers it
};

const Case kCases[] = {
    {"A+B*C", true},       {"(A+B)*(C-A)/B", true}, {"10-4-3", true},      {"2^3^2", true},
    {"A*-3+.5", true},     {"1<2 AND 3<4", true},   {"A>=B OR C=7", true}, {"((((A))))", true},
    {"1/(A-3)", true},                     // division by zero at the "/"
    {"A*1E99*1E99", true},                 // overflow at the second "*"
    {"-A+1", false},                       // unary minus
    {"ABS(B)+1", false},                   // a function
    {"D(2)+A", false},                     // an array element
    {"NOT A", false},      {"A+", false},  // error 42 from the reader
};

// Checks every evaluation of `text` in a program line against the reader's.
void ExpectSameAsReader(const std::string& text, bool decoded) {
  {
    SCOPED_TRACE(text);
    StatementMachine m;
    ASSERT_EQ(m.Program({"10 PRINT " + text}), std::nullopt);
    for (const char* assignment : {"A=3", "B=-2.5", "C=7", "D(2)=4"}) {
      ASSERT_EQ(m.Run(assignment), std::nullopt);
    }
    m.Prepare("PRINT " + text, /*direct=*/true);
    const Evaluation read =
        EvaluateAt(m, static_cast<Position>(program::RecordText(machine::kLineRecord) + 1));
    m.in.exec.directMode = false;
    const auto start = static_cast<Position>(program::RecordText(m.in.ProgramStart()) + 1);
    for (int run = 1; run <= 3; ++run) {
      SCOPED_TRACE(run);
      EXPECT_EQ(EvaluateAt(m, start), read);
    }
    EXPECT_EQ(m.in.caches.ExpressionSlot(start).stepCount != 0, decoded);
  }
}

TEST(DecodedExpression, EveryEvaluationMatchesTheTextReader) {
  for (const Case& c : kCases) ExpectSameAsReader(c.text, c.decoded);
}

// 99 parentheses are the deepest nesting the reader takes; at 100 it raises
// error 13, and so must the decoded form (which then leaves it to the reader).
TEST(DecodedExpression, NestingErrorAtTheSameDepth) {
  for (const int depth : {99, 100}) {
    ExpectSameAsReader(std::string(depth, '(') + "1" + std::string(depth, ')'), true);
  }
}

// A POKE makes the next evaluation read the text again: a literal changed
// in place after the expression was decoded is seen.
TEST(DecodedExpression, APokedLiteralIsReadAgain) {
  StatementMachine m;
  ASSERT_EQ(m.Program({"10 PRINT 2*21"}), std::nullopt);
  const auto start = static_cast<Position>(program::RecordText(m.in.ProgramStart()) + 1);
  auto value = [&] {
    m.in.exec.textPointer = start;
    return expr::EvaluateNumber(m.in);
  };
  auto number = [](const char* text) {
    return number::ParseNumber(reinterpret_cast<const std::uint8_t*>(text), 3).value;
  };
  EXPECT_EQ(value(), number("42\r"));
  EXPECT_EQ(value(), number("42\r"));
  ASSERT_NE(m.in.caches.ExpressionSlot(start).stepCount, 0);
  ASSERT_EQ(m.RunInProgram("POKE " + std::to_string(start + 3) + ",50"), std::nullopt);
  EXPECT_EQ(value(), number("44\r"));
}

}  // namespace
}  // namespace tarn::exec
