// The error reporter on a fake console: the direct and program reports, a
// message without text, the ERRSET trap, DOS failures, and the undoing of a
// variable the failing statement created.
#include "exec/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/control_transfer.h"
#include "machine/text.h"
#include "program/store.h"
#include "tests/unit/console/test_support.h"

namespace tarn::exec {

using machine::Resume;
using platform::Position;

using machine::BasicError;
using machine::ControlTransfer;
using machine::ErrorCode;
using machine::PushNumber;
using machine::ResetControlStack;
namespace err = machine::err;
using machine::kCarriageReturn;
namespace msg = machine::msg;
namespace tok = machine::tok;
namespace {

using console::test::ConsoleRig;

// A rig with two program lines, 100 PRINT and 500 END, an empty variable
// area and stack, and texts for the messages the reports use.
struct ReportRig : ConsoleRig {
  ReportRig() {
    machine::Interpreter& i = *in;
    const Position start = i.ProgramStart();
    i.image.SetByte(static_cast<Position>(start - 1), kCarriageReturn);
    Position p = start;
    for (const std::uint16_t number : {std::uint16_t{100}, std::uint16_t{500}}) {
      lines.push_back(p);
      i.image.SetByte(p, 5);
      i.image.SetWord(static_cast<Position>(p + 1), number);
      i.image.SetByte(static_cast<Position>(p + 3), number == 100 ? tok::kPrint : tok::kEnd);
      i.image.SetByte(static_cast<Position>(p + 4), kCarriageReturn);
      p = static_cast<Position>(p + 5);
    }
    i.image.SetByte(p, tok::kEndMarker);
    i.SetProgramEnd(p);
    expr::ResetVariableArea(i);
    ResetControlStack(i);
    level = i.expr.stackPointer;
    SetMessage(err::kDivisionByZero, "DIVISION BY ZERO");
    SetMessage(err::kDosFailure, "FILE OPERATION FAILED");
    SetMessage(msg::kDosFailurePrefix, "DOS ERROR NO.     ");
    SetMessage(msg::kOfferToEdit, "EDIT?");
  }

  // Runs the reporter for an error in line 100 of a running program.
  // Returns whether the trap was taken; "ready" when the report ended by
  // going to the ready state.
  std::string ProgramError(ErrorCode code, bool& trapped) {
    in->exec.directMode = false;
    in->exec.textPointer = static_cast<Position>(lines[0] + 4);
    NoteError(*in, code);
    trapped = false;
    try {
      trapped = HandleProgramError(*in, code, level);
    } catch (const ControlTransfer& t) {
      return t.target == Resume::Ready ? "ready" : "other";
    }
    return "returned";
  }

  std::vector<Position> lines;
  Position level = 0;
};

TEST(ExecErrorReport, DirectErrorIsMessageAndError) {
  ReportRig rig;
  rig.in->con.outputColumn = 3;  // something printed on the line already
  NoteError(*rig.in, err::kDivisionByZero);
  ReportDirectError(*rig.in, err::kDivisionByZero);
  EXPECT_EQ(rig.console.Output(), "\r\nDIVISION BY ZERO ERROR");
}

TEST(ExecErrorReport, ProgramErrorReportsTheLineAndOffersToEdit) {
  ReportRig rig;
  rig.console.Type("X");  // any key but CR goes on to the ready state
  rig.level = rig.in->expr.stackPointer;
  PushNumber(*rig.in, machine::One());  // an operand of the failing statement
  bool trapped;
  EXPECT_EQ(rig.ProgramError(err::kDivisionByZero, trapped), "ready");
  EXPECT_EQ(rig.in->expr.stackPointer, rig.level);
  EXPECT_EQ(rig.console.Output(), "DIVISION BY ZERO ERROR IN LINE   100\r\nEDIT?");
  EXPECT_FALSE(rig.in->exec.contAllowed);
  EXPECT_TRUE(rig.in->exec.lastRunFailed);
  EXPECT_EQ(rig.console.KeysLeft(), 0u);
}

TEST(ExecErrorReport, MessageWithoutTextLeavesTheFixedPart) {
  ReportRig rig;
  rig.console.Type("X");
  bool trapped;
  // No text was placed for error 77.
  EXPECT_EQ(rig.ProgramError(err::kReturnWithoutGosub, trapped), "ready");
  EXPECT_EQ(rig.console.Output(), " ERROR IN LINE   100\r\nEDIT?");
}

TEST(ExecErrorReport, TrapIsTakenOnceSilently) {
  ReportRig rig;
  rig.in->exec.errorTrap = rig.lines[1];
  rig.level = rig.in->expr.stackPointer;
  PushNumber(*rig.in, machine::One());  // a temporary of the failing statement
  rig.in->exec.statementTerminator = tok::kElse;
  bool trapped;
  EXPECT_EQ(rig.ProgramError(err::kDivisionByZero, trapped), "returned");
  EXPECT_TRUE(trapped);
  EXPECT_EQ(rig.console.Output(), "");
  EXPECT_EQ(rig.in->expr.stackPointer, rig.level);
  EXPECT_EQ(rig.in->exec.textPointer, program::RecordText(rig.lines[1]));
  EXPECT_EQ(rig.in->exec.statementTerminator, kCarriageReturn);
  EXPECT_EQ(rig.in->exec.errorTrap, 0);
  // The second error is reported.
  rig.console.Type("X");
  EXPECT_EQ(rig.ProgramError(err::kDivisionByZero, trapped), "ready");
  EXPECT_FALSE(trapped);
}

TEST(ExecErrorReport, DosFailureShowsTheCodeThenRaisesSix) {
  const struct {
    std::uint8_t code;
    const char* shown;
  } cases[] = {{5, "DOS ERROR NO. 5   "}, {123, "DOS ERROR NO. 123 "}, {40, "DOS ERROR NO. 40  "}};
  ReportRig rig;
  rig.in->con.printerColumn = 9;
  // One rig for all: a shorter code after a longer one leaves no digit behind.
  for (const auto& c : cases) {
    rig.in->con.outputColumn = 2;
    int raised = 0;
    try {
      DosFailureReport(*rig.in, c.code);
    } catch (const BasicError& e) {
      raised = e.code;
    }
    EXPECT_EQ(raised, err::kDosFailure);
    EXPECT_EQ(rig.console.TakeOutput(), std::string("\r\n") + c.shown) << int{c.code};
    EXPECT_EQ(rig.in->con.outputColumn, 0);
    EXPECT_EQ(rig.in->con.printerColumn, 0);
  }
}

TEST(ExecErrorReport, DosFailureUnderATrapPrintsNothing) {
  ReportRig rig;
  rig.in->exec.directMode = false;
  rig.in->exec.errorTrap = rig.lines[1];
  int raised = 0;
  try {
    DosFailureReport(*rig.in, 5);
  } catch (const BasicError& e) {
    raised = e.code;
  }
  EXPECT_EQ(raised, err::kDosFailure);
  EXPECT_EQ(rig.console.Output(), "");
}

TEST(ExecErrorReport, NoteErrorUndoesTheStatementsNewVariable) {
  ReportRig rig;
  machine::Interpreter& in = *rig.in;
  expr::VariableName name;
  name.letter = 'Q';
  const Position end = in.expr.variableEnd;
  in.exec.variableCreated = false;
  expr::FindOrCreateVariable(in, name, expr::kind::kNumeric);
  ASSERT_TRUE(in.exec.variableCreated);
  NoteError(in, err::kDivisionByZero);
  EXPECT_EQ(in.expr.variableEnd, end);
  EXPECT_EQ(expr::FindVariable(in, name, expr::kind::kNumeric), 0);
  EXPECT_FALSE(in.exec.variableCreated);
}

TEST(ExecErrorReport, EditColumnPointsAtTheFailingPoint) {
  // 100 PRINT X+Y        200 GOTO 50        (as listed: "  100 PRINT X+Y")
  ConsoleRig rig;
  machine::Interpreter& in = *rig.in;
  const Position first = in.ProgramStart();
  const std::vector<std::uint8_t> text100 = {tok::kPrint, 'X', tok::kPlus, 'Y'};
  const std::vector<std::uint8_t> text200 = {tok::kGoto, tok::kLineReference, 50, 0};
  Position p = first;
  for (const auto* text : {&text100, &text200}) {
    in.image.SetByte(p, static_cast<std::uint8_t>(text->size() + 4));
    in.image.SetWord(static_cast<Position>(p + 1), text == &text100 ? 100 : 200);
    for (std::size_t k = 0; k < text->size(); ++k) {
      in.image.SetByte(static_cast<Position>(p + 3 + k), (*text)[k]);
    }
    p = static_cast<Position>(p + 3 + text->size());
    in.image.SetByte(p++, kCarriageReturn);
  }
  in.image.SetByte(p, tok::kEndMarker);
  in.SetProgramEnd(p);
  const Position second = static_cast<Position>(first + 8);
  const struct {
    Position record;
    int after;  // the TextPointer stands after this many text bytes
    int column;
  } cases[] = {
      {first, 3, 11},  // after "+": the cursor on "+" in "100 PRINT X+Y"
      {first, 1, 4},   // after PRINT: on PRINT
      {first, 0, 0},   // before the text: no column
      {second, 4, 9},  // after the reference: on its first digit, "100 GOTO 50"
      {second, 2, 9},  // inside the reference: the same
  };
  for (const auto& c : cases) {
    in.exec.textPointer = static_cast<Position>(program::RecordText(c.record) + c.after);
    EXPECT_EQ(FailingPointColumn(in, c.record), c.column) << c.after;
  }
  // The line is left as it was.
  EXPECT_EQ(in.image.Byte(static_cast<Position>(second + 4)), tok::kLineReference);
}

// A line of 40 RETURN tokens lists as 320 characters: a failing point past
// what a listing holds puts the cursor at the line's start, and the
// reporter does not fail itself.
TEST(ExecErrorReport, EditColumnOfALineTooLongToList) {
  ConsoleRig rig;
  machine::Interpreter& in = *rig.in;
  const Position first = in.ProgramStart();
  constexpr int kTokens = 40;
  in.image.SetByte(first, kTokens + 4);
  in.image.SetWord(static_cast<Position>(first + 1), 10);
  for (int k = 0; k < kTokens; ++k) {
    in.image.SetByte(static_cast<Position>(first + 3 + k), tok::kReturn);
  }
  in.image.SetByte(static_cast<Position>(first + 3 + kTokens), kCarriageReturn);
  in.image.SetByte(static_cast<Position>(first + 4 + kTokens), tok::kEndMarker);
  in.SetProgramEnd(static_cast<Position>(first + 4 + kTokens));
  const struct {
    int after;
    int column;
  } cases[] = {
      {1, 3},        // on the first RETURN: "10 RETURN"
      {2, 10},       // before the second: "10 RETURN " and its blank
      {kTokens, 0},  // on the last, listed beyond 236 characters
  };
  for (const auto& c : cases) {
    in.exec.textPointer = static_cast<Position>(program::RecordText(first) + c.after);
    std::optional<ErrorCode> raised;
    std::uint8_t column = 0;
    try {
      column = FailingPointColumn(in, first);
    } catch (const BasicError& e) {
      raised = e.code;
    }
    EXPECT_EQ(raised, std::nullopt) << c.after;
    EXPECT_EQ(column, c.column) << c.after;
  }
  EXPECT_EQ(in.image.Byte(static_cast<Position>(first + 3 + kTokens - 1)), tok::kReturn);
}

}  // namespace
}  // namespace tarn::exec
