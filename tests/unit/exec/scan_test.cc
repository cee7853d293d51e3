// Statement stepping over hand-built program text: the bytes of line
// references and strings are never taken for ends of statements or for
// keywords, and the searches see only the tokens that begin statements.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "exec/run_loop.h"
#include "exec/statement_scan.h"
#include "machine/control_stack.h"
#include "machine/interpreter.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::exec {

using platform::Position;

using machine::BasicError;
namespace err = machine::err;
namespace frame = machine::frame;
using machine::kCarriageReturn;
namespace tok = machine::tok;
namespace {

constexpr std::uint8_t CR = kCarriageReturn;
constexpr std::uint8_t kColon = tok::kColon;
constexpr std::uint8_t kRef = tok::kLineReference;

// An interpreter holding the given lines (number, text bytes without the CR).
class ProgramText {
 public:
  ProgramText(std::initializer_list<std::pair<std::uint16_t, std::vector<std::uint8_t>>> lines)
      : in_(machine::Devices{}) {
    const Position start = machine::kDeliveredProgramStart;
    in_.SetConfigWord(machine::cfg::kProgramStart, start);
    in_.image.SetByte(static_cast<Position>(start - 1), CR);
    Position p = start;
    for (const auto& [number, text] : lines) {
      starts_.push_back(p);
      in_.image.SetByte(p, static_cast<std::uint8_t>(text.size() + 4));
      in_.image.SetWord(static_cast<Position>(p + 1), number);
      for (std::size_t i = 0; i < text.size(); ++i) {
        in_.image.SetByte(static_cast<Position>(p + 3 + i), text[i]);
      }
      p = static_cast<Position>(p + 3 + text.size());
      in_.image.SetByte(p++, CR);
    }
    in_.image.SetByte(p, tok::kEndMarker);
    in_.SetProgramEnd(p);
  }

  Interpreter& in() { return in_; }
  // Position of byte k of line i's text.
  Position At(std::size_t line, int k) const {
    return static_cast<Position>(starts_[line] + 3 + k);
  }
  Position End() const { return in_.ProgramEnd(); }

 private:
  Interpreter in_;
  std::vector<Position> starts_;
};

int ErrorOf(auto f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.code;
  }
  return 0;
}

TEST(ExecFrames, SizesFollowTheNumberWidth) {
  EXPECT_EQ(frame::kForBytes, machine::kDigits == 12 ? 21 : 17);
  EXPECT_EQ(frame::kGosubBytes, 3);
  EXPECT_EQ(frame::kSavedParameterBytes, machine::kDigits == 12 ? 11 : 9);
}

TEST(ExecScan, NextStatementStartAcrossColonLineAndEnd) {
  // 10 PRINT : END      20 STOP
  ProgramText p({{10, {tok::kPrint, kColon, tok::kEnd}}, {20, {tok::kStop}}});
  Interpreter& in = p.in();
  in.exec.textPointer = p.At(0, 1);
  ASSERT_TRUE(NextStatementStart(in));
  EXPECT_EQ(in.exec.textPointer, p.At(0, 2));
  in.exec.textPointer = p.At(0, 3);  // the CR of line 10
  in.exec.statementTerminator = tok::kElse;
  ASSERT_TRUE(NextStatementStart(in));
  EXPECT_EQ(in.exec.textPointer, p.At(1, 0));
  EXPECT_EQ(in.exec.statementTerminator, CR);
  in.exec.textPointer = p.At(1, 1);
  EXPECT_FALSE(NextStatementStart(in));
  EXPECT_EQ(in.exec.textPointer, p.End());
  // From the CR before the first line, the first statement of the program.
  in.exec.textPointer = static_cast<Position>(in.ProgramStart() - 1);
  ASSERT_TRUE(NextStatementStart(in));
  EXPECT_EQ(in.exec.textPointer, p.At(0, 0));
}

TEST(ExecScan, NextStatementStartRefusesStrayBytes) {
  // 10 PRINT ELSE PRINT   (ELSE where no THEN part runs)
  ProgramText p({{10, {tok::kPrint, tok::kElse, tok::kPrint}}});
  Interpreter& in = p.in();
  in.exec.textPointer = p.At(0, 1);
  EXPECT_EQ(ErrorOf([&] { NextStatementStart(in); }), err::kSyntax);
}

TEST(ExecScan, ElseEndsTheThenPartAndSkipsLineReferencesWhole) {
  // 10 PRINT ELSE GOTO 13 : GOTO 2573      20 END
  // 13 is 0Dh 00h, 2573 is 0Dh 0Ah: a byte-wise skip would stop inside them.
  ProgramText p({{10,
                  {tok::kPrint, tok::kElse, tok::kGoto, kRef, 0x0D, 0x00, kColon, tok::kGoto, kRef,
                   0x0D, 0x0A}},
                 {20, {tok::kEnd}}});
  Interpreter& in = p.in();
  in.exec.textPointer = p.At(0, 1);
  in.exec.statementTerminator = tok::kElse;
  ASSERT_TRUE(NextStatementStart(in));
  EXPECT_EQ(in.exec.textPointer, p.At(1, 0));
  EXPECT_EQ(in.exec.statementTerminator, CR);
}

TEST(ExecScan, SkipStatementStopsOnlyAtRealEnds) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> text;
    int end;  // index of the ":" or CR where the skip stops
  };
  const Case cases[] = {
      {"line reference holding 98h", {tok::kGoto, kRef, kColon, 0x00, kColon, tok::kEnd}, 4},
      {"string holding 98h and CR-free", {tok::kPrint, '"', kColon, 'A', '"', kColon}, 5},
      {"unclosed string", {tok::kPrint, '"', 'A', kColon}, 4},
      {"remark holding a colon", {tok::kRem, 'A', kColon, 'B'}, 4},
      {"remark after a colon", {tok::kPrint, kColon, tok::kRem, kColon}, 1},
  };
  for (const Case& c : cases) {
    ProgramText p({{10, c.text}});
    Interpreter& in = p.in();
    in.exec.textPointer = p.At(0, 0);
    SkipStatement(in);
    EXPECT_EQ(in.exec.textPointer, p.At(0, c.end)) << c.what;
  }
}

TEST(ExecScan, FindStatementSeesOnlyStatementStarts) {
  // 10 PRINT "<NEXT>" : REM : NEXT        (neither NEXT begins a statement)
  // 20 IF X THEN NEXT                     (nor does this one)
  // 30 GOTO 9C98h : FOR                   (the reference's bytes are ":", NEXT)
  // 40 : NEXT                             (after an empty statement)
  ProgramText p({{10, {tok::kPrint, '"', tok::kNext, '"', kColon, tok::kRem, kColon, tok::kNext}},
                 {20, {tok::kIf, 'X', tok::kThen, tok::kNext}},
                 {30, {tok::kGoto, kRef, kColon, tok::kNext, kColon, tok::kFor}},
                 {40, {kColon, tok::kNext}}});
  Interpreter& in = p.in();
  in.exec.textPointer = static_cast<Position>(in.ProgramStart() - 1);
  EXPECT_EQ(FindStatement(in, tok::kFor, tok::kNext), tok::kFor);
  EXPECT_EQ(in.exec.textPointer, p.At(2, 6));
  EXPECT_EQ(FindStatement(in, tok::kFor, tok::kNext), tok::kNext);
  EXPECT_EQ(in.exec.textPointer, p.At(3, 2));
  EXPECT_EQ(FindStatement(in, tok::kFor, tok::kNext), 0);
}

TEST(ExecScan, FindStatementSkipsTheRestOfARemarkItStepsInto) {
  // 10 REM : FOR        20 FOR
  ProgramText p({{10, {tok::kRem, kColon, tok::kFor}}, {20, {tok::kFor}}});
  Interpreter& in = p.in();
  in.exec.textPointer = static_cast<Position>(in.ProgramStart() - 1);
  EXPECT_EQ(FindStatement(in, tok::kFor, tok::kFor), tok::kFor);
  EXPECT_EQ(in.exec.textPointer, p.At(1, 1));
}

TEST(ExecScan, TerminatorAtAResumePoint) {
  // 10 GOSUB 100 : PRINT
  // 20 IF X THEN GOSUB 100 : PRINT ELSE PRINT
  // 30 PRINT "THEN" : PRINT            (a THEN inside a string does not count)
  ProgramText p({{10, {tok::kGosub, kRef, 100, 0, kColon, tok::kPrint}},
                 {20,
                  {tok::kIf, 'X', tok::kThen, tok::kGosub, kRef, 100, 0, kColon, tok::kPrint,
                   tok::kElse, tok::kPrint}},
                 {30, {tok::kPrint, '"', tok::kThen, '"', kColon, tok::kPrint}}});
  Interpreter& in = p.in();
  EXPECT_EQ(TerminatorAt(in, p.At(0, 0)), CR);
  EXPECT_EQ(TerminatorAt(in, p.At(0, 5)), CR);
  EXPECT_EQ(TerminatorAt(in, p.At(1, 8)), tok::kElse);
  EXPECT_EQ(TerminatorAt(in, p.At(2, 5)), CR);
}

}  // namespace
}  // namespace tarn::exec
