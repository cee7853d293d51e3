// The numeric expression reader: precedence and grouping, the unary rules,
// the errors it raises itself, and the functions of its table.
#include <gtest/gtest.h>

#include <string>

#include "expr/operands.h"
#include "expr/tables.h"
#include "machine/error_codes.h"
#include "tests/unit/expr/test_support.h"

namespace tarn::expr {

using platform::Position;
namespace {

using testing::Error;
using testing::ExprMachine;
using testing::Ok;
using testing::Outcome;
using testing::Pick;
namespace err = machine::err;

// Pairs an expression with its expected Outcome, which is either the printed text of the value or
// the code of the error raised.
struct Case {
  const char* text;
  Outcome expected;
};

// Runs the cases in order on the caller's machine without making a new one, so each case starts
// from whatever the earlier ones left behind, including those that raised an error.
void ExpectAll(ExprMachine& m, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(m.Number(c.text), c.expected) << c.text;
}

TEST(ExprTables, PrecedencesGiveArityAndOrder) {
  namespace tok = machine::tok;
  // Odd precedences take one operand: unary minus, "(", NOT.
  for (std::uint8_t t = kFirstOperator; t < tok::kFirstFunction; ++t) {
    const bool one = t == tok::kUnaryMinus || t == tok::kOpenParen || t == tok::kNot;
    EXPECT_EQ(TakesOneOperand(OperatorFor(t).precedence), one) << int(t);
    EXPECT_NE(OperatorFor(t).handler, nullptr) << int(t);
  }
  // Each strict comparison shares an operator with the next, so together they fix the whole order
  // from OR, the loosest, to "^", the tightest. One operator stands for its level: "<" or "/" is
  // not looked up here.
  EXPECT_LT(OperatorFor(tok::kOr).precedence, OperatorFor(tok::kAnd).precedence);
  EXPECT_LT(OperatorFor(tok::kAnd).precedence, OperatorFor(tok::kEqual).precedence);
  EXPECT_LT(OperatorFor(tok::kEqual).precedence, OperatorFor(tok::kPlus).precedence);
  EXPECT_LT(OperatorFor(tok::kPlus).precedence, OperatorFor(tok::kMultiply).precedence);
  EXPECT_LT(OperatorFor(tok::kMultiply).precedence, OperatorFor(tok::kNot).precedence);
  EXPECT_LT(OperatorFor(tok::kNot).precedence, OperatorFor(tok::kUnaryMinus).precedence);
  EXPECT_LT(OperatorFor(tok::kUnaryMinus).precedence, OperatorFor(tok::kPower).precedence);
  // Only the sentinel, LEN and CALL lack a function handler.
  for (int t = tok::kFirstFunction; t <= tok::kLastFunction; ++t) {
    // LEN and CALL still evaluate (see StringArgumentFunctions) although their handler is null, so
    // code that calls through this table must deal with them before it uses the pointer.
    const bool none = t == tok::kSentinel || t == tok::kLen || t == tok::kCall;
    EXPECT_EQ(FunctionFor(static_cast<std::uint8_t>(t)).handler == nullptr, none) << t;
  }
  EXPECT_EQ(FunctionFor(tok::kSentinel).precedence, kSentinelPrecedence);
}

// Most cases are chosen so that a wrong grouping changes the result: 10-4-3 would give 9 from the
// right, and 1 OR 1 AND 0 would give 0 from left to right. NOT 1=2 is (NOT 1)=2, hence 0, where
// NOT (1=2) would be 1. 3 AND 2 gives 1 because the operators work on truth values; a bitwise AND
// would give 2.
TEST(ExprEvaluator, PrecedenceAndGrouping) {
  ExprMachine m;
  ExpectAll(m, {
                   {"2+3*4", Ok("14")},
                   {"(2+3)*4", Ok("20")},
                   {"10-4-3", Ok("3")},
                   {"2/4/2", Ok(".25")},
                   {"-3-2", Ok("-5")},
                   {"1+2*3-4/2", Ok("5")},
                   {"1<2 AND 3<4", Ok("1")},
                   {"3 AND 2", Ok("1")},
                   {"0 OR 7", Ok("1")},
                   {"0 AND 1 OR 1", Ok("1")},
                   {"1 OR 1 AND 0", Ok("1")},
                   {"NOT 5", Ok("0")},
                   {"NOT 1=2", Ok("0")},
                   {"NOT 2*3", Ok("0")},
                   {"2*NOT 0", Ok("2")},
                   {"1=1=1", Ok("1")},
                   {"2+3=5", Ok("1")},
                   {"1<2=1", Ok("1")},
               });
}

// In -2^2 the power is taken first and then negated; (-2)^2 would be positive. The result of "^"
// may miss the whole number in its last digit, so the later checks on powers compare two
// expressions instead of naming a value.
TEST(ExprEvaluator, UnaryOperators) {
  ExprMachine m;
  ExpectAll(m, {
                   {"+5", Ok("5")},
                   {"--5", Ok("5")},
                   {"2*-3", Ok("-6")},
                   {"--(5)", Ok("5")},
                   {"NOT NOT 1", Ok("1")},
                   {"-NOT 0", Ok("-1")},
                   {"-(2)*3", Ok("-6")},
                   {"+-+5", Ok("-5")},
                   {"-ABS(-2)", Ok("-2")},
                   {"-2^2", Ok(Pick("-3.9999999999", "-4"))},
               });
  // "^" binds tighter than NOT: NOT (0 ^ -1) fails, (NOT 0) ^ -1 would be 1.
  EXPECT_EQ(m.Number("NOT 0^-1"), Error(err::kArgumentRange));
  EXPECT_EQ(m.Number("(NOT 0)^-1"), Ok("1"));
  // The minus after "^" is read as its operand's sign.
  EXPECT_EQ(m.Number("2^-(1)"), m.Number("2^(0-1)"));
  // The sign belongs to the operand alone: the result is that of (2^-1)*4, about 2, and not that
  // of 2^-(1*4), which is 1/16.
  EXPECT_EQ(m.Number("2^-(1)*4"), m.Number("(2^(0-1))*4"));
  // Powers group from the left.
  EXPECT_EQ(m.Number("2^3^2"), m.Number("(2^3)^2"));
  // About 64 against 512. This also keeps the check before it from passing merely because every
  // power raised the same error.
  EXPECT_NE(m.Number("2^3^2"), m.Number("2^(3^2)"));
}

TEST(ExprEvaluator, RelationsGiveOneOrZero) {
  ExprMachine m;
  // One operator with its results for a left side below, equal to and above 2.
  struct Row {
    const char* op;
    const char* less;     // 1 op 2
    const char* equal;    // 2 op 2
    const char* greater;  // 3 op 2
  };
  for (const Row& r :
       {Row{"<", "1", "0", "0"}, Row{"<=", "1", "1", "0"}, Row{"=", "0", "1", "0"},
        Row{"<>", "1", "0", "1"}, Row{">=", "0", "1", "1"}, Row{">", "0", "0", "1"}}) {
    EXPECT_EQ(m.Number(std::string("1") + r.op + "2"), Ok(r.less)) << r.op;
    EXPECT_EQ(m.Number(std::string("2") + r.op + "2"), Ok(r.equal)) << r.op;
    EXPECT_EQ(m.Number(std::string("3") + r.op + "2"), Ok(r.greater)) << r.op;
    // -3 is less than -2, so the "less" column applies again; comparing magnitudes without the
    // signs would give the "greater" column.
    EXPECT_EQ(m.Number(std::string("-3") + r.op + "-2"), Ok(r.less)) << r.op;
  }
}

// The code depends on what the reader was waiting for: a missing operand or an operator in the
// wrong place is a syntax error, while a missing parenthesis, as in "(1" or "ABS 1", is a missing
// character. "2(3)" and "2 NOT 3" fail because a one-operand operator cannot follow a complete
// operand.
TEST(ExprEvaluator, SyntaxErrors) {
  ExprMachine m;
  ExpectAll(m, {
                   {"", Error(err::kSyntax)},
                   {"2*", Error(err::kSyntax)},
                   {"ABS(1) SIN(1)", Error(err::kSyntax)},
                   {"*2", Error(err::kSyntax)},
                   {"NOT", Error(err::kSyntax)},
                   {"2 NOT 3", Error(err::kSyntax)},
                   {"2(3)", Error(err::kSyntax)},
                   {"(1", Error(err::kExpectedCharacter)},
                   {"ABS 1", Error(err::kExpectedCharacter)},
                   {"A$", Error(err::kTypeMismatch)},
                   {"1/0", Error(err::kDivisionByZero)},
               });
}

TEST(ExprEvaluator, LiteralEndsOnItsTerminator) {
  ExprMachine m;
  m.Type("12,3");
  // The result stays on the stack until PopNumber takes it, and the text pointer stops on the
  // comma without consuming it, so the caller can go on with its list.
  EvaluateExpression(m.in);
  EXPECT_EQ(machine::PeekChar(m.in), ',');
  EXPECT_EQ(testing::FreeText(machine::PopNumber(m.in)), "12");
  m.Type("1.5E2)");
  // The closing parenthesis has no partner in this text, so it ends the expression and is left for
  // the caller to check.
  EXPECT_EQ(EvaluateWord(m.in), 150);
  EXPECT_EQ(machine::PeekChar(m.in), ')');
}

// Wraps core in depth pairs of parentheses: Nested(2, "7") is "((7))".
std::string Nested(int depth, const char* core) {
  return std::string(static_cast<std::size_t>(depth), '(') + core +
         std::string(static_cast<std::size_t>(depth), ')');
}

TEST(ExprEvaluator, NestingLimitRaisesError13) {
  ExprMachine m;
  // The whole expression is one level, each parenthesis another.
  EXPECT_EQ(m.Number(Nested(kMaxNestingDepth - 1, "7")), Ok("7"));
  // One parenthesis more than the line above: with the level of the expression itself this makes
  // kMaxNestingDepth + 1.
  EXPECT_EQ(m.Number(Nested(kMaxNestingDepth, "7")), Error(err::kTooComplex));
  EXPECT_EQ(m.in.expr.nestingDepth, 0);
  // Unary operators and function arguments nest too.
  EXPECT_EQ(m.Number(std::string(kMaxNestingDepth, '-') + "(1)"), Error(err::kTooComplex));
  // Each function argument is a level: seen from two levels below the limit.
  m.in.expr.nestingDepth = kMaxNestingDepth - 2;
  // The expression takes one of the two levels left and the argument of ABS the other, so the
  // limit is reached but not passed.
  EXPECT_EQ(m.Number("ABS(1)"), Ok("1"));
  m.in.expr.nestingDepth = kMaxNestingDepth - 2;
  EXPECT_EQ(m.Number("ABS(ABS(1))"), Error(err::kTooComplex));
  // After an error the count returns to its value from before the expression, not simply to 0.
  EXPECT_EQ(m.in.expr.nestingDepth, kMaxNestingDepth - 2);
  // Evaluation keeps the starting count, so it must be cleared by hand; otherwise the 50
  // parentheses below would start two levels under the limit and fail.
  m.in.expr.nestingDepth = 0;
  // And the count is back to 0 for the next expression.
  EXPECT_EQ(m.Number(Nested(50, "1+1")), Ok("2"));
}

TEST(ExprEvaluator, OperandStackOverflowIsError9) {
  ExprMachine m;
  // Leave room for a few numbers only.
  m.in.expr.variableEnd = static_cast<Position>(m.in.expr.stackPointer - 3 * machine::kNumberBytes);
  // The operands 1, 2, 3 and 4 are all pending at the innermost addition, one more than the room
  // between the variables and the stack allows.
  EXPECT_EQ(m.Number("1+(2+(3+4))"), Error(err::kOutOfMemory));
  // The room is measured again from the current stack pointer, so it is three numbers wherever the
  // error left the stack. 1+(2+3) fills it exactly.
  m.in.expr.variableEnd = static_cast<Position>(m.in.expr.stackPointer - 3 * machine::kNumberBytes);
  EXPECT_EQ(m.Number("1+(2+3)"), Ok("6"));
}

// The fraction is dropped before the range 0 to 65535 is checked, so -0.5 passes as 0 while -1 is
// refused. The signed form gives magnitude and sign separately: -7.9 becomes 7 and negative.
TEST(ExprEvaluator, WordArguments) {
  ExprMachine m;
  m.Type("65535");
  EXPECT_EQ(EvaluateWord(m.in), 65535);
  m.Type("-0.5");
  EXPECT_EQ(EvaluateWord(m.in), 0);
  m.Type("65536");
  EXPECT_EQ(testing::ErrorOf([&] { EvaluateWord(m.in); }), err::kIntegerRange);
  m.Type("-1");
  EXPECT_EQ(testing::ErrorOf([&] { EvaluateWord(m.in); }), err::kIntegerRange);
  m.Type("-7.9");
  const number::SignedWord w = EvaluateSignedWord(m.in);
  EXPECT_EQ(w.magnitude, 7);
  EXPECT_TRUE(w.negative);
}

// The short way for small arguments gives what the conversion gives, also
// for bytes that are not plain numbers: every first mantissa byte with every
// sign byte and the exponents around one and two integer digits.
TEST(ExprEvaluator, WordOfMatchesTheConversion) {
  for (const int exponent : {0x00, 0x7F, 0x80, 0x81, 0x82, 0x83, 0x85, 0x86}) {
    for (const int sign : {0x00, 0x01, 0x80}) {
      for (const int rest : {0x00, 0x99, 0xFF}) {
        for (int top = 0; top < 256; ++top) {
          machine::DecimalNumber x;
          // The fill covers the whole number, sign and exponent included, so it has to come before
          // the single bytes are set.
          x.bytes.fill(static_cast<std::uint8_t>(rest));
          x.bytes[0] = static_cast<std::uint8_t>(top);
          x.bytes[machine::kSignOffset] = static_cast<std::uint8_t>(sign);
          x.bytes[machine::kExponentOffset] = static_cast<std::uint8_t>(exponent);
          std::uint16_t expected = 0;
          // Both results start at 0 and keep that value when the call raises, so the comparison of
          // values below also holds for inputs that both ways refuse.
          const auto expectedError = testing::ErrorOf([&] { expected = number::DecimalToWord(x); });
          std::uint16_t actual = 0;
          const auto actualError = testing::ErrorOf([&] { actual = WordOf(x); });
          SCOPED_TRACE(::testing::Message() << "exponent " << exponent << " sign " << sign
                                            << " bytes " << top << "/" << rest);
          EXPECT_EQ(actualError, expectedError);
          EXPECT_EQ(actual, expected);
        }
      }
    }
  }
}

// INT(-2.5) is -2: the fraction is cut off, not rounded down to -3. SYST takes 0 to 6; 7 fails as
// a byte out of range, but -1 already fails in the conversion to a word.
TEST(ExprFunctions, TableFunctions) {
  ExprMachine m;
  ExpectAll(m, {
                   {"ABS(-2.5)", Ok("2.5")},
                   {"INT(-2.5)", Ok("-2")},
                   {"SGN(-7)", Ok("-1")},
                   {"SQR(4)", Ok("2")},
                   {"SQR(-1)", Error(err::kArgumentRange)},
                   {"LOG(0)", Error(err::kArgumentRange)},
                   {"LOG10(1000)", Ok("3")},
                   {"EXP(0)", Ok("1")},
                   {"ATN(0)", Ok("0")},
                   {"SIN(0)", Ok(Pick("6.2831853071E- 12", "0"))},
                   {"RND(0.5)", Ok(Pick(".711324865403", ".71132487"))},
                   {"SYST(0)", Ok("0")},
                   {"SYST(5)", Ok("4096")},
                   {"SYST(6)", Ok("330")},
                   {"SYST(7)", Error(err::kByteRange)},
                   {"SYST(-1)", Error(err::kIntegerRange)},
                   {"FREE(1)", Error(err::kArgumentNotZero)},
                   {"POS(-1)", Error(err::kArgumentNotZero)},
                   {"TYP(0.5)", Error(err::kArgumentNotZero)},
               });
}

// Needs a fresh machine, since each call moves the seed on: the second value shows that the first
// call did so, and an earlier RND would shift both.
TEST(ExprFunctions, RndStartsFromTheInitialSeed) {
  ExprMachine m;
  EXPECT_EQ(m.Number("RND(0)"), Ok(Pick(".506249436321", ".95068533")));
  EXPECT_EQ(m.Number("RND(0)"), Ok(Pick(".493844228944", ".5198448")));
}

TEST(ExprFunctions, MachineValues) {
  ExprMachine m;
  m.in.con.outputColumn = 17;
  // POS drops the fraction before it tests for zero, so 0.9 is accepted, whereas TYP(0.5) in the
  // table above is refused.
  EXPECT_EQ(m.Number("POS(0.9)"), Ok("17"));
  m.in.memory.Write(m.in.machine.peekSegment, 300, 0xAB);
  EXPECT_EQ(m.Number("PEEK(300)"), Ok("171"));
  // The same offset in another segment now holds another byte, so the answer 65 instead of 171
  // shows that PEEK follows peekSegment.
  m.in.machine.peekSegment = 0xB800;
  m.in.memory.Write(0xB800, 300, 0x41);
  EXPECT_EQ(m.Number("PEEK(300)"), Ok("65"));
  m.in.ports.Out(0x378, 0x5A);
  EXPECT_EQ(m.Number("INP(888)"), Ok("90"));
  // Port 889 was never written and reads as 255, all bits set; 888 is the 378h written above.
  EXPECT_EQ(m.Number("INP(889)"), Ok("255"));
  // FREE counts from the variables to the stack with its argument on it.
  const int free = m.in.expr.stackPointer - machine::kNumberBytes - m.in.expr.variableEnd;
  EXPECT_EQ(m.Number("FREE(0)"), Ok(std::to_string(free)));
}

TEST(ExprFunctions, SystReadsAndResetsKeyState) {
  ExprMachine m;
  m.in.con.breakSeen = 1;
  EXPECT_EQ(m.Number("SYST(1)"), Ok("1"));
  EXPECT_EQ(m.Number("SYST(1)"), Ok("0"));
  m.in.con.lastControlKey = 7;
  EXPECT_EQ(m.Number("SYST(2)"), Ok("7"));
  // Reading the control key resets it to 128, not to 0 as the break flag does.
  EXPECT_EQ(m.Number("SYST(2)"), Ok("128"));
  m.in.con.timeLeft = 12;
  m.in.con.lengthLeft = 3;
  // Weighting one value by ten tells the two apart: 12*10+3 is 123, while swapped fields would
  // give 42.
  EXPECT_EQ(m.Number("SYST(3)*10+SYST(4)"), Ok("123"));
}

TEST(ExprFunctions, StringArgumentFunctions) {
  ExprMachine m;
  ExpectAll(m, {
                   {"ASC(\"AB\")", Ok("65")},
                   {"ASC(\"\")", Error(err::kEmptyString)},
                   {"VAL(\"  12AB\")", Ok("12")},
                   {"VAL(\" -.5E1\")", Ok("-5")},
                   {"VAL(\"AB\")", Error(err::kValNotNumber)},
                   {"VAL(\"\")", Error(err::kValNotNumber)},
                   {"VAL(STR(1/3))*3", Ok(Pick(".999999999999", ".99999999"))},
                   {"LEN(A$)", Ok("0")},
                   {"LEN(A)", Error(err::kNumericForString)},
                   {"LEN(1)", Error(err::kSyntax)},
                   {"CALL(61440,2,3)", Error(err::kNotAvailable)},  // INT 00h, not served
                   {"CALL(1,2,3,4)", Error(err::kSyntax)},
                   {"CALL(70000)", Error(err::kIntegerRange)},
               });
  // VAL reads only the first characters: 31 digits are cut to 30 (or 24).
  const std::string digits(31, '1');
  // The exponent shows how many digits were read: 30 ones give E+ 29 and 24 give E+ 23, where all
  // 31 would give E+ 30.
  const Outcome cut = m.Number("VAL(\"" + digits + "\")");
  EXPECT_EQ(cut, Ok(Pick("1.11111111111E+ 29", "1.1111111E+ 23")));
}

}  // namespace
}  // namespace tarn::expr
