// Expressions of the stored program run from their decoded form: the value,
// the bytes left in the ControlStack's slots, the stack pointer, the end of
// the expression and any error are those of the same text read in a direct
// line (which is never decoded), on every evaluation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expr/decoded_working.h"
#include "expr/records.h"
#include "tests/unit/exec/statement_test_support.h"
#include "tests/unit/number/operands.h"
#include "tests/unit/number/test_support.h"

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
  std::vector<std::uint8_t> slots;              // the bytes below the stack pointer it started from
  std::optional<machine::DecimalNumber> value;  // what EvaluateNumber returned

  friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

constexpr int kSlotBytes = 96;

// `evaluate` (by default EvaluateExpression) at `start`.
Evaluation EvaluateAt(StatementMachine& m, Position start,
                      const std::function<void()>& evaluate = {}) {
  machine::Interpreter& in = m.in;
  const Position level = in.expr.stackPointer;
  const auto low = static_cast<Position>(level - kSlotBytes + 1);
  in.image.Fill(low, kSlotBytes, 0xA5);
  in.exec.textPointer = start;
  Evaluation e;
  e.error = testing::ErrorOf([&] {
    if (evaluate) {
      evaluate();
    } else {
      expr::EvaluateExpression(in);
    }
  });
  e.endOffset = in.exec.textPointer - start;
  e.stackPointer = in.expr.stackPointer;
  e.slots.assign(in.image.At(low), in.image.At(low) + kSlotBytes);
  in.expr.stackPointer = level;
  return e;
}

// EvaluateNumber at `start`: the value returned and popped, the same slots.
Evaluation NumberAt(StatementMachine& m, Position start) {
  std::optional<machine::DecimalNumber> value;
  Evaluation e = EvaluateAt(m, start, [&] { value = expr::EvaluateNumber(m.in); });
  e.value = value;
  return e;
}

// `text` as line 10's PRINT and as the direct line's, with K = 7: where the
// expression starts in each, the program's resolved and decoded (only the
// program's text is decoded: the direct line's is the reader's).
struct ExpressionPair {
  Position direct;
  Position start;
};
ExpressionPair DecodedWithK(StatementMachine& m, const std::string& text) {
  EXPECT_EQ(m.Program({"10 PRINT " + text}), std::nullopt);
  EXPECT_EQ(m.Run("K=7"), std::nullopt);
  m.Prepare("PRINT " + text, /*direct=*/true);
  const ExpressionPair p{static_cast<Position>(program::RecordText(machine::kLineRecord) + 1),
                         static_cast<Position>(program::RecordText(m.in.ProgramStart()) + 1)};
  m.in.exec.directMode = false;
  NumberAt(m, p.start);  // resolves the names
  NumberAt(m, p.start);  // decodes
  return p;
}

struct Case {
  const char* text;
  bool decoded;  // whether the plain form covers it
};

const Case kCases[] = {
    {"A+B*C", true},
    {"(A+B)*(C-A)/B", true},
    {"10-4-3", true},
    {"2^3^2", true},
    {"A*-3+.5", true},
    {"1<2 AND 3<4", true},
    {"A>=B OR C=7", true},
    {"((((A))))", true},
    {"1/(A-3)", true},      // division by zero at the "/"
    {"A*1E99*1E99", true},  // overflow at the second "*"
    {"K<30000000", true},
    {"A/2*3+4-5", true},
    {"A<>B", true},
    {"C<=7", true},
    {"ABS(B)+INT(B)*SGN(B)", true},
    {"SQR(C)+LOG(C)-LOG10(A)", true},
    {"SIN(A)*COS(B)/TAN(C)", true},
    {"ATN(B)^2+EXP(A)", true},
    {"SQR(B)", true},               // error 5
    {"LOG(A-3)", true},             // error 5
    {"EXP(1000*C)", true},          // error 5
    {"2^(A*1E5)", true},            // error 5 from the power's EXP
    {"0^B", true},                  // error 5 for 0 to a negative power
    {"A-K^99999", true},            // error 5 from the power's EXP, beyond the bound
    {"SIN(1E99*1E99*1E50)", true},  // overflow inside the argument
    {"-A+1", true},                 // unary minus
    {"-A^2", true},                 // -(A^2)
    {"-2^2", true},                 // (-2)^2: the sign is the literal's
    {"A*-B", true},
    {"--A", true},
    {"+A", true},
    {"++-A", true},
    {"+SIN(A)", true},
    {"-(A+B)*C", true},
    {"NOT A+1", true},     // NOT (A+1)
    {"NOT 2*3", true},     // (NOT 2)*3
    {"-0", true},          // zero stays zero
    {"B*C+-(A-3)", true},  // and so in the working form, its bytes kept in a slot
    {"B*C-NOT(A-3)", true},
    {"-K", true},
    {"NOT K", true},
    {"-LOG(B)", true},      // error 5 under the minus
    {"-1E200", false},      // no literal: error 42 from the reader
    {"- 1E99*1E99", true},  // overflow under the minus
    {"RND(1)+A", false},    // a function with a seed
    {"PEEK(0)", false},
    {"FREE(0)", false},
    {"(A)D(2)", false},  // error 42 from the reader: a name with "(" after it
    {"D(2)+A", false},   // an array element
    {"NOT A", true},
    {"A+", false},  // error 42 from the reader
    // The short forms EvaluateNumber takes without the stack.
    {"K", true},
    {"2.5", true},
    {"K+1", true},
    {"B+A", true},
    {"A*1E99*1E99-1", true},  // overflow in a chain, left to the handlers
    {"K<30000000", true},
    {"B>=A", true},
    {"K^2", true},
    {"A-B", true},
    {"A/0", true},  // error 41 at the "/"
    {"LOG(K)", true},
    {"SIN(K)", true},
    {"LOG(B)", true},  // error 5 from the function
    {"K/K*K+K-K", true},
    {"K/2*3+4-5", true},
    {"K/0*3+4", true},  // error 41 in a chain
};

// Checks every evaluation of `text` in a program line against the reader's.
void ExpectSameAsReader(const std::string& text, bool decoded) {
  {
    SCOPED_TRACE(text);
    StatementMachine m;
    ASSERT_EQ(m.Program({"10 PRINT " + text}), std::nullopt);
    for (const char* assignment : {"A=3", "B=-2.5", "C=7", "D(2)=4", "K=29999999"}) {
      ASSERT_EQ(m.Run(assignment), std::nullopt);
    }
    m.Prepare("PRINT " + text, /*direct=*/true);
    const auto direct = static_cast<Position>(program::RecordText(machine::kLineRecord) + 1);
    const Evaluation read = EvaluateAt(m, direct);
    const Evaluation number = NumberAt(m, direct);
    m.in.exec.directMode = false;
    const auto start = static_cast<Position>(program::RecordText(m.in.ProgramStart()) + 1);
    for (int run = 1; run <= 3; ++run) {
      SCOPED_TRACE(run);
      EXPECT_EQ(EvaluateAt(m, start), read);
      EXPECT_EQ(NumberAt(m, start), number);
    }
    EXPECT_EQ(m.in.caches.ExpressionSlot(start).stepCount != 0, decoded);
  }
}

TEST(DecodedExpression, EveryEvaluationMatchesTheTextReader) {
  for (const Case& c : kCases) ExpectSameAsReader(c.text, c.decoded);
}

// Operands for the cross-check below: mostly numbers of every shape and
// exponent, some of moderate size (which the functions take), and some bytes
// that are no plain number at all.
machine::DecimalNumber RandomOperand(number::testing::Operands& gen) {
  switch (gen.Below(10)) {
    case 0: {
      machine::DecimalNumber x;
      for (std::uint8_t& b : x.bytes) b = static_cast<std::uint8_t>(gen.Below(256));
      if (gen.Below(2) == 0) x.bytes[machine::kExponentOffset] = 0;
      return x;
    }
    case 1:
    case 2:
    case 3:
    case 4:
      return gen.Number(125 + gen.Below(8));
    default:
      return gen.Number();
  }
}

// The working form against the text reader on random values of A, B and C:
// each evaluation of the program's copy of an expression, and the working
// form run alone, leave what the reader leaves with the same bytes in the
// variables: value, slot bytes, stack pointer, TextPointer and error.  The
// working form alone may decline (leaving the stack pointer and the
// TextPointer alone), but not every time.
TEST(DecodedExpression, WorkingFormMatchesTheReaderOnRandomOperands) {
  // The working form takes those with two arithmetic operators at least;
  // the shorter ones run on the stored form.
  const char* const kShapes[] = {
      "A",
      "2",
      "A+1",
      "1+A",
      "A+B",
      "A<1E7",
      "A>B",
      "A<=B",
      "A AND 0",
      "SIN(3)",
      "A/B*C+A-B",
      "A/2*3+4-5",
      "A-B",
      "A-B",
      "A*B",
      "A/B",
      "A-1",
      "1-A",
      "2<=A",
      "A^B",
      "A<B",
      "A>=B",
      "A=B",
      "A<>B",
      "A AND B",
      "A OR B",
      "SQR(A)",
      "LOG(A)",
      "LOG10(A)",
      "EXP(A)",
      "SIN(A)",
      "COS(A)",
      "TAN(A)",
      "ATN(A)",
      "ABS(A)",
      "INT(A)",
      "SGN(A)",
      "A+B-C",
      "A-B*C",
      "A*B/C",
      "A/B+C",
      "A^B+C-A",
      "A+B<C-A",
      "A*B>C/A",
      "A-B<=C+A",
      "A/B>=C*A",
      "A+B=C-A",
      "A*B<>C*A",
      "A+B AND C-A",
      "A*B OR C*A",
      "A/2*3+4-5",
      "(A+B)*(C-A)/B",
      "A-B*(C+A)",
      "SQR(A)+B-C",
      "LOG(A)*B+C",
      "LOG10(A)-B*C",
      "EXP(A)+B+C",
      "SIN(A)*B-C",
      "COS(A)/B+C",
      "TAN(A)+B*C",
      "ATN(A)-B/C",
      "ABS(A)+B-C",
      "INT(A)-B+C",
      "SGN(A)*C-B",
      "SQR(A*B)+C",
      "LOG(ABS(A))/B+C",
      "A^2+B^.5-C",
      "(A<B)+(B<C)*C",
      "SIN(A)^2+COS(A)^2-B",
      "A*(B+(C-(A/(B*C))))",
      "-A",
      "NOT A",
      "-A+B",
      "-A*B+C",
      "A-(-B)*C",
      "NOT A OR NOT B",
      "-A^2+B",
      "A*-B/C",
      "-SIN(A)+B",
      "-(A+B)",
      "B*C+-A",
  };
  constexpr int kTrials = 5000;
  number::testing::Operands gen(10);
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    StatementMachine m;
    machine::Interpreter& in = m.in;
    ASSERT_EQ(m.Program({std::string("10 PRINT ") + shape}), std::nullopt);
    for (const char* assignment : {"A=3", "B=2", "C=5"}) ASSERT_EQ(m.Run(assignment), std::nullopt);
    std::array<Position, 3> variables{};
    for (int k = 0; k < 3; ++k) {
      variables[k] = expr::FindRecord(in, static_cast<std::uint8_t>('A' + k), nullptr, 0,
                                      expr::kind::kNumeric);
      ASSERT_NE(variables[k], 0);
    }
    m.Prepare(std::string("PRINT ") + shape, /*direct=*/true);
    const auto direct = static_cast<Position>(program::RecordText(machine::kLineRecord) + 1);
    const auto start = static_cast<Position>(program::RecordText(in.ProgramStart()) + 1);
    in.exec.directMode = false;
    EvaluateAt(m, start);  // resolves the names
    EvaluateAt(m, start);  // decodes
    const machine::DecodedExpression& d = in.caches.ExpressionSlot(start);
    ASSERT_NE(d.stepCount, 0);
    const bool working = d.workingCount != 0;

    int ran = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
      std::array<machine::DecimalNumber, 3> values{};
      for (int k = 0; k < 3; ++k) {
        values[k] = RandomOperand(gen);
        values[k].Store(in.image.At(variables[k]));
      }
      const auto trace = [&] {
        return number::testing::Hex(values[0]) + number::testing::Hex(values[1]) +
               number::testing::Hex(values[2]);
      };
      in.exec.directMode = true;
      const Evaluation read = EvaluateAt(m, direct);
      const Evaluation number = NumberAt(m, direct);
      in.exec.directMode = false;
      ASSERT_EQ(EvaluateAt(m, start), read) << trace();
      ASSERT_EQ(NumberAt(m, start), number) << trace();
      if (!working) continue;
      bool done = false;
      const Evaluation alone = EvaluateAt(m, start, [&] { done = expr::RunInWorkingForm(in, d); });
      if (done) {
        ++ran;
        ASSERT_EQ(alone, read) << trace();
      } else {
        // Declined: no error, the stack pointer and the TextPointer as they were.
        ASSERT_EQ(alone.error, std::nullopt) << trace();
        ASSERT_EQ(alone.stackPointer, in.expr.stackPointer) << trace();
        ASSERT_EQ(alone.endOffset, 0) << trace();
      }
    }
    if (working) {
      EXPECT_GT(ran, kTrials / 5);
    }
  }
}

// 99 parentheses are the deepest nesting the reader takes; at 100 it raises
// error 13, and so must the decoded form (which then leaves it to the reader).
TEST(DecodedExpression, NestingErrorAtTheSameDepth) {
  for (const int depth : {99, 100}) {
    ExpectSameAsReader(std::string(depth, '(') + "1" + std::string(depth, ')'), true);
  }
}

// An expression evaluated inside another (a function body, an argument)
// starts with reader levels in progress: error 13 comes at the same level
// as the reader's, from the first level up to the limits of both counts.
TEST(DecodedExpression, NestingErrorWithLevelsInProgress) {
  struct Levels {
    int depth;
    int total;
  };
  const Levels kLevels[] = {{1, 1},     {50, 7000}, {96, 96},   {97, 200},
                            {98, 98},   {99, 99},   {100, 100}, {0, 99996},
                            {0, 99997}, {3, 99998}, {0, 99999}, {0, 100000}};
  for (const char* text :
       {"K", "2.5", "K+1", "K-1", "K<3", "K^2", "LOG(K)", "K/2*3+4-5", "(K+1)*(K-1)", "((K))"}) {
    SCOPED_TRACE(text);
    StatementMachine m;
    machine::Interpreter& in = m.in;
    const auto [direct, start] = DecodedWithK(m, text);
    ASSERT_NE(in.caches.ExpressionSlot(start).stepCount, 0);
    int errors = 0;
    for (const Levels& l : kLevels) {
      SCOPED_TRACE(l.depth);
      SCOPED_TRACE(l.total);
      in.expr.nestingDepth = l.depth;
      in.expr.totalNestingDepth = l.total;
      in.exec.directMode = true;
      const Evaluation read = NumberAt(m, direct);
      in.exec.directMode = false;
      EXPECT_EQ(NumberAt(m, start), read);
      EXPECT_EQ(EvaluateAt(m, start), EvaluateAt(m, direct));
      EXPECT_EQ(in.expr.nestingDepth, l.depth);
      EXPECT_EQ(in.expr.totalNestingDepth, l.total);
      if (read.error == err::kTooComplex) ++errors;
    }
    in.expr.nestingDepth = 0;
    in.expr.totalNestingDepth = 0;
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, static_cast<int>(std::size(kLevels)));
  }
}

// Error 9 where a push meets the variables: the quick forms leave it to the
// stored-form run, which raises it at the same push as the reader, for every
// amount of room from none to four slots.
TEST(DecodedExpression, OutOfMemoryAtTheSamePush) {
  for (const char* text :
       {"K", "K+1", "K<3", "K-1", "LOG(K)", "K/2*3+4-5", "K*(K+(K-1))", "-K", "K*-K+1", "NOT -K"}) {
    SCOPED_TRACE(text);
    StatementMachine m;
    machine::Interpreter& in = m.in;
    const auto [direct, start] = DecodedWithK(m, text);
    ASSERT_NE(in.caches.ExpressionSlot(start).stepCount, 0);
    const Position variableEnd = in.expr.variableEnd;
    const Position level = in.expr.stackPointer;
    ASSERT_GT(level - variableEnd, 2 * kSlotBytes);
    int overflows = 0;
    for (int room = 0; room <= 4 * machine::kNumberBytes; ++room) {
      SCOPED_TRACE(room);
      in.expr.variableEnd = static_cast<Position>(level - room);
      in.exec.directMode = true;
      const Evaluation read = NumberAt(m, direct);
      in.exec.directMode = false;
      EXPECT_EQ(NumberAt(m, start), read);
      if (read.error == err::kOutOfMemory) ++overflows;
    }
    in.expr.variableEnd = variableEnd;
    EXPECT_GT(overflows, 0);
    EXPECT_LT(overflows, 4 * machine::kNumberBytes + 1);
  }
}

// An expression rewritten in place into one the decoded form does not take
// (ABS into PEEK) is read by the reader from then on, though its entry once
// held a quick form under the same position.
TEST(DecodedExpression, AnExpressionThatNoLongerDecodesIsRead) {
  StatementMachine m;
  ASSERT_EQ(m.Program({"10 PRINT ABS(2)"}), std::nullopt);
  const auto start = static_cast<Position>(program::RecordText(m.in.ProgramStart()) + 1);
  ASSERT_EQ(m.in.image.Byte(start), expr::kAbsToken);
  for (int run = 0; run < 2; ++run) {
    m.in.exec.textPointer = start;
    EXPECT_EQ(expr::EvaluateNumber(m.in), number::WordToDecimal(2));
  }
  ASSERT_NE(m.in.caches.ExpressionSlot(start).stepCount, 0);
  constexpr std::uint8_t kPeekToken = 0xF6;
  ASSERT_EQ(m.RunInProgram("POKE " + std::to_string(start) + "," + std::to_string(kPeekToken)),
            std::nullopt);
  for (int run = 0; run < 3; ++run) {
    m.in.exec.textPointer = start;
    EXPECT_EQ(expr::EvaluateNumber(m.in),
              number::WordToDecimal(m.in.memory.Read(m.in.machine.peekSegment, 2)));
  }
  EXPECT_EQ(m.in.caches.ExpressionSlot(start).stepCount, 0);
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
