// String expressions: operands and joining, substrings, assignment into
// variables and substrings, comparison, the single-item mode, and the
// string functions (INFO against a fixed clock).
#include <gtest/gtest.h>
#include <time.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "expr/string_functions.h"
#include "machine/control_stack.h"
#include "machine/data_layout.h"
#include "machine/error_codes.h"
#include "platform/fake_devices.h"
#include "platform/host_clock.h"
#include "tests/unit/expr/test_support.h"

namespace tarn::expr {

using platform::Position;
namespace {

using testing::Error;
using testing::ExprMachine;
using testing::Ok;
using testing::Outcome;
namespace err = machine::err;

// One machine runs every row, failing rows included. CHR keeps only the low byte of its argument:
// 321 - 256 = 65, "A", while 65536 no longer fits 16 bits and is a range error. INFO does not
// reduce its argument that way, or INFO(256) would pass as INFO(0). STR puts no blank before a
// positive number and no zero before the point, so -1.5 and 0.5 join as "-1.5.5".
TEST(ExprStrings, OperandsAndJoining) {
  ExprMachine m;
  struct Case {
    const char* text;
    Outcome expected;
  };
  for (const Case& c : {
           Case{"\"AB\"+CHR(67)+STR(12)", Ok("ABC12")},
           Case{"CHR(321)", Ok("A")},
           Case{"STR(-1.5)+STR(0.5)", Ok("-1.5.5")},
           Case{"\"\"", Ok("")},
           Case{"\"A\"+\"\"+\"B\"", Ok("AB")},
           Case{"U$", Ok("")},
           Case{"\"AB", Error(err::kSyntax)},
           Case{"X", Error(err::kNumericForString)},
           Case{"12", Error(err::kSyntax)},
           Case{"\"A\"+", Error(err::kSyntax)},
           Case{"CHR(65536)", Error(err::kIntegerRange)},
           Case{"INFO(3)", Error(err::kInfoArgument)},
           Case{"INFO(256)", Error(err::kInfoArgument)},
       }) {
    EXPECT_EQ(m.String(c.text), c.expected) << c.text;
  }
}

TEST(ExprStrings, StrFollowsTheCurrentFormat) {
  ExprMachine m;
  // Fixed point, 8 wide with 2 decimals: "3.14" takes four places and four blanks fill the left.
  m.in.expr.currentFormat = machine::PrintFormat{0, 'F', 8, 2};
  EXPECT_EQ(m.String("STR(3.14159)"), Ok("    3.14"));
}

// Positions count from 1 and both ends are included, so A$(2,4) of "HELLO" is "ELL"; with one
// position the substring runs to the end. A position of 0, one past the current length of 5, or a
// first above the last is a range error, not an empty string. E$ is never assigned here, so even
// position 1 lies outside it.
TEST(ExprStrings, Substrings) {
  ExprMachine m;
  ASSERT_EQ(m.AssignTo("A$", "\"HELLO\""), 0);
  struct Case {
    const char* text;
    Outcome expected;
  };
  for (const Case& c : {
           Case{"A$(2,4)", Ok("ELL")},
           Case{"A$(3)", Ok("LLO")},
           Case{"A$(5,5)", Ok("O")},
           Case{"A$(1,5)+A$(1,1)", Ok("HELLOH")},
           Case{"A$(4,2)", Error(err::kIntegerRange)},
           Case{"A$(0)", Error(err::kIntegerRange)},
           Case{"A$(6)", Error(err::kIntegerRange)},
           Case{"A$(2,6)", Error(err::kIntegerRange)},
           Case{"A$(2;3)", Error(err::kExpectedCharacter)},
           Case{"E$(1)", Error(err::kIntegerRange)},
       }) {
    EXPECT_EQ(m.String(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(m.Number("LEN(A$(2,4))"), Ok("3"));
  EXPECT_EQ(m.Number("LEN(A$)"), Ok("5"));
}

// A substring target never changes the length of the variable: a long value is cut to the target,
// and a short one leaves the remaining characters alone, so "X" into positions 2 to 4 gives
// "HXLLO". A whole-variable target takes the length of the value, up to the room of the variable,
// which is 10 for A$. In A$=A$+A$ the right side must be complete before A$ is overwritten.
TEST(ExprStrings, AssignmentCutsAndKeepsLengths) {
  struct Case {
    const char* target;
    const char* value;
    const char* result;
  };
  for (const Case& c : {
           Case{"A$(2,4)", "\"XYZW\"", "HXYZO"},
           Case{"A$(2,4)", "\"X\"", "HXLLO"},
           Case{"A$(2)", "\"ABCDEFGH\"", "HABCD"},
           Case{"A$", "\"TOO LONG FOR TEN\"", "TOO LONG F"},
           Case{"A$", "A$+A$", "HELLOHELLO"},
           Case{"A$", "A$(2,3)", "EL"},
       }) {
    // Each row needs a new machine, because the assignment under test changes A$.
    ExprMachine m;
    ASSERT_EQ(m.AssignTo("A$", "\"HELLO\""), 0);
    ASSERT_EQ(m.AssignTo(c.target, c.value), 0) << c.target << "=" << c.value;
    EXPECT_EQ(m.String("A$"), Ok(c.result)) << c.target << "=" << c.value;
  }
  ExprMachine m;
  // Creating B$ with room for 40 before its first assignment lets all 16 characters through; the
  // same value was cut to 10 in A$.
  CreateString(m.in, ExprMachine::Name("B$"), 40);
  ASSERT_EQ(m.AssignTo("B$", "\"TOO LONG FOR TEN\""), 0);
  EXPECT_EQ(m.String("B$"), Ok("TOO LONG FOR TEN"));
}

TEST(ExprStrings, Comparison) {
  ExprMachine m;
  struct Case {
    const char* left;
    const char* right;
    int sign;
  };
  for (const Case& c :
       {Case{"\"AB\"", "\"ABC\"", -1}, Case{"\"B\"", "\"ABC\"", 1}, Case{"\"\"", "\"\"", 0},
        Case{"\"ABC\"", "\"ABC\"", 0}, Case{"\"\"", "\"A\"", -1}, Case{"CHR(200)", "\"A\"", 1},
        Case{"\"ABD\"", "\"ABC\"", 1}}) {
    m.Type(std::string(c.left) + "," + c.right);
    const Position level = m.in.expr.stackPointer;
    // The left string stays on the string stack while the right one is evaluated, so both are
    // there for the comparison.
    const std::uint16_t l = EvaluateString(m.in);
    machine::ExpectChar(m.in, ',');
    const std::uint16_t r = EvaluateString(m.in);
    const int result = CompareStrings(m.in, l, r);
    // Only the sign of the result is checked, not its size. A string that is the start of a longer
    // one sorts below it, and CHR(200) sorts above "A", so characters compare as unsigned bytes.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.left << " " << c.right;
    // The stack grows downwards, and CompareStrings leaves both operands on it: "AB" and "ABC" put
    // the pointer 5 below the level. The caller has to pop them.
    EXPECT_EQ(m.in.expr.stackPointer, level - l - r);
    PopString(m.in, static_cast<std::uint16_t>(l + r));
  }
}

TEST(ExprStrings, SingleItemMode) {
  ExprMachine m;
  m.Type("\"A,B\"+X,REST");
  // Inside quotes the comma is data, so the item is the three characters A,B. Evaluation stops at
  // the plus instead of joining.
  EXPECT_EQ(EvaluateStringItem(m.in, machine::kQuote), 3);
  EXPECT_EQ(m.in.image.Byte(StackStringChar(m.in, 3, 0)), 'A');
  EXPECT_EQ(machine::PeekChar(m.in), machine::tok::kPlus);
  PopString(m.in, 3);
  // Steps over three bytes, the plus, the X and the comma, to reach REST.
  m.in.exec.textPointer = static_cast<Position>(m.in.exec.textPointer + 3);
  // With a carriage return as the delimiter the item is unquoted text. The return ends it but is
  // not consumed, as the next check shows.
  EXPECT_EQ(EvaluateStringItem(m.in, 0x0D), 4);
  EXPECT_EQ(machine::PeekChar(m.in), 0x0D);
  PopString(m.in, 4);
  m.Type("\"OPEN");
  EXPECT_EQ(testing::ErrorOf([&] { EvaluateStringItem(m.in, machine::kQuote); }), err::kSyntax);
}

// The test looks ahead without evaluating, and the text pointer must come back unchanged for the
// real evaluation. LEN and ASC count as numeric despite their string arguments, the $ alone
// separates FNA$ from FNA, and an opening parenthesis does not start a string expression.
TEST(ExprStrings, StartsStringExpression) {
  ExprMachine m;
  struct Case {
    const char* text;
    bool isString;
  };
  for (const Case& c :
       {Case{"\"A\"", true}, Case{"A$", true}, Case{"AB1$(2)", true}, Case{"CHR(65)", true},
        Case{"STR(1)", true}, Case{"INFO(0)", true}, Case{"INPUT(0)", true}, Case{"FNA$(1)", true},
        Case{"FNA(1)", false}, Case{"A", false}, Case{"A(1)", false}, Case{"LEN(A$)", false},
        Case{"ASC(\"A\")", false}, Case{"1", false}, Case{"(A$)", false}}) {
    m.Type(c.text);
    const Position start = m.in.exec.textPointer;
    EXPECT_EQ(StartsStringExpression(m.in), c.isString) << c.text;
    EXPECT_EQ(m.in.exec.textPointer, start);
  }
}

TEST(ExprStrings, InfoDateAndTime) {
  platform::FakeClock clock;
  // Year, month, day, hour, minute, second, hundredths. The single digits show that each field is
  // padded to two places, and the year is cut to its last two digits.
  clock.now = {2005, 3, 5, 9, 7, 3, 8};
  ExprMachine m(machine::Devices{nullptr, nullptr, &clock, nullptr});
  EXPECT_EQ(m.String("INFO(1)"), Ok("03/05/05"));
  EXPECT_EQ(m.String("INFO(2)"), Ok("09:07:03.08"));
  clock.now = {1999, 12, 31, 23, 59, 59, 99};
  EXPECT_EQ(m.String("INFO(1)+\" \"+INFO(2)"), Ok("12/31/99 23:59:59.99"));
}

// The date and time of the host, in hundredths of a second since midnight
// for the time.
struct HostReading {
  std::string date;
  // From 0 to 8639999; 09:07:03.08 is 3282308.
  long hundredths;
};
HostReading ReadHostClock() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  localtime_r(&ts.tv_sec, &t);
  char date[48];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", t.tm_mon + 1, t.tm_mday, t.tm_year % 100);
  // A leap second can give 60; held at 59, the total stays below the 8640000 of a full day.
  const int second = t.tm_sec > 59 ? 59 : t.tm_sec;
  return {date, ((t.tm_hour * 60L + t.tm_min) * 60 + second) * 100 + ts.tv_nsec / 10'000'000};
}

// The reading is bracketed by two direct readings of the host clock, so the test needs no fixed
// time.
TEST(ExprStrings, InfoReadsTheHostClock) {
  const auto clock = platform::OpenHostClock();
  ExprMachine m(machine::Devices{nullptr, nullptr, clock.get(), nullptr});
  const HostReading before = ReadHostClock();
  const Outcome info = m.String("INFO(1)+INFO(2)");
  const HostReading after = ReadHostClock();
  ASSERT_EQ(info.error, 0);
  // Eight characters of date and eleven of time.
  ASSERT_EQ(info.text.size(), 19u) << info.text;
  const std::string date = info.text.substr(0, 8), time = info.text.substr(8);
  // Midnight may pass between the two readings, so either date is accepted.
  EXPECT_TRUE(date == before.date || date == after.date) << date;
  for (const int i : {0, 1, 3, 4, 6, 7, 9, 10}) EXPECT_TRUE(std::isdigit(time[i])) << time;
  EXPECT_EQ(time.substr(2, 1) + time.substr(5, 1) + time.substr(8, 1), "::.") << time;
  const long hundredths = ((std::stol(time.substr(0, 2)) * 60 + std::stol(time.substr(3, 2))) * 60 +
                           std::stol(time.substr(6, 2))) *
                              100 +
                          std::stol(time.substr(9, 2));
  // Across midnight the reading lies after `before` or before `after`.
  if (before.hundredths <= after.hundredths) {
    EXPECT_GE(hundredths, before.hundredths) << time;
    EXPECT_LE(hundredths, after.hundredths) << time;
  } else {
    // With 8639990 before and 5 after, 8639995 passes by the first condition and 3 by the second.
    EXPECT_TRUE(hundredths >= before.hundredths || hundredths <= after.hundredths) << time;
  }
}

TEST(ExprStrings, InfoZeroIsTheLastReport) {
  ExprMachine m;
  EXPECT_EQ(m.String("INFO(0)"), Ok(""));
  const Position message = 20000;
  // The quote ends the message and the carriage return below ends the report; INFO(0) joins the
  // two texts without either mark.
  const std::string text = "SYNTAX\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    m.in.image.SetByte(static_cast<Position>(message + i), static_cast<std::uint8_t>(text[i]));
  }
  const std::string report = " ERROR IN LINE   120\r";
  for (std::size_t i = 0; i < report.size(); ++i) {
    m.in.image.SetByte(static_cast<Position>(machine::kReportTemplate + i),
                       static_cast<std::uint8_t>(report[i]));
  }
  m.in.exec.lastErrorMessage = message;
  EXPECT_EQ(m.String("INFO(0)"), Ok("SYNTAX ERROR IN LINE   120"));
}

TEST(ExprStrings, InputFunctionTakesAWaitingKeyOnly) {
  platform::FakeConsole console;
  console.terminal = true;
  ExprMachine m(machine::Devices{&console, nullptr, nullptr, nullptr});
  EXPECT_EQ(m.String("INPUT(0)"), Ok(""));
  console.Type("K\x7F");
  // The third INPUT(0) finds no key and adds an empty string instead of waiting. DEL (7Fh) arrives
  // as backspace (08h), and nothing is echoed.
  EXPECT_EQ(m.String("INPUT(0)+INPUT(0)+INPUT(0)"), Ok("K\x08"));
  EXPECT_EQ(console.Output(), "");
}

// Outside direct mode INPUT returns the last typed key and does not use it up, so two calls give
// "QQ".
TEST(ExprStrings, InputFunctionInAProgramTakesTheTypedKey) {
  ExprMachine m;
  m.in.exec.directMode = false;
  m.in.con.lastTypedKey = 'Q';
  EXPECT_EQ(m.String("INPUT(0)+INPUT(1)"), Ok("QQ"));
}

TEST(ExprStrings, StringStackOverflowIsError9) {
  ExprMachine m;
  // Leaves exactly 5 bytes between the variables and the stack: five characters fit, and the sixth
  // is out of memory.
  m.in.expr.variableEnd = static_cast<Position>(m.in.expr.stackPointer - 5);
  EXPECT_EQ(m.String("\"ABC\"+\"DE\""), Ok("ABCDE"));
  EXPECT_EQ(m.String("\"ABC\"+\"DEF\""), Error(err::kOutOfMemory));
}

}  // namespace
}  // namespace tarn::expr
