// A machine for the statement tests: a program store, the variables and the
// ControlStack set up as RUN leaves them, a fake console and printer, and
// helpers that tokenise a statement and execute it as a direct line or as
// if it stood in the running program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "exec/run_loop.h"
#include "exec/user_functions.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/interpreter.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"
#include "platform/fake_devices.h"
#include "program/store.h"
#include "program/tokenizer.h"
#include "tests/support/test_machine.h"

namespace tarn::exec::testing {

using platform::Position;

using machine::BasicError;
using machine::ErrorCode;
using machine::PeekChar;
using machine::ResetControlStack;
namespace err = machine::err;
using machine::kCarriageReturn;

// The error code a call raises, or nullopt.
template <typename F>
std::optional<ErrorCode> ErrorOf(F&& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.code;
  }
  return std::nullopt;
}

class StatementMachine : public tarn::testing::TestMachine {
 public:
  StatementMachine() { SetMessage(err::kExpectedCharacter, "MISSING CHARACTER \""); }

  // Stores numbered lines, then prepares the run as RUN does: variables
  // cleared, DATA from the start, the functions registered (the error that
  // raises, or nullopt).
  std::optional<ErrorCode> Program(std::initializer_list<std::string_view> lines) {
    for (const std::string_view l : lines) {
      TokenizeLine(l);
      program::InsertLine(in);
    }
    expr::ResetVariableArea(in);
    ResetControlStack(in);
    in.exec.dataPosition = static_cast<Position>(in.ProgramStart() - 1);
    in.exec.directMode = false;
    const auto e = ErrorOf([&] { RegisterFunctions(in); });
    in.expr.comBoundary = in.expr.variableEnd;
    in.exec.statementTerminator = kCarriageReturn;
    return e;
  }

  // Executes one unnumbered statement; the error it raises, or nullopt.
  // `direct` false runs it as a statement of the running program.  The
  // statement must consume its text up to the end of the line.
  std::optional<ErrorCode> Run(std::string_view statement, bool direct = true) {
    Prepare(statement, direct);
    const auto e = ErrorOf([&] {
      ExecuteStatement(in);
      EXPECT_EQ(PeekChar(in), kCarriageReturn) << "statement not consumed: " << statement;
    });
    return e;
  }
  // Tokenises the statement and puts the TextPointer on it.
  void Prepare(std::string_view statement, bool direct) {
    TokenizeLine(statement);
    in.exec.directMode = direct;
    in.exec.statementTerminator = kCarriageReturn;
    in.exec.textPointer = program::RecordText(machine::kLineRecord);
  }
  std::optional<ErrorCode> RunInProgram(std::string_view statement) {
    return Run(statement, false);
  }

  // The value of a numeric expression as free format prints it.
  std::string Number(std::string_view expression) {
    StartExpression(expression);
    char text[32];
    const int n = number::FormatNumber(expr::EvaluateNumber(in), machine::PrintFormat{}, text);
    return std::string(text, static_cast<std::size_t>(n));
  }
  // The value of a string expression.
  std::string String(std::string_view expression) {
    StartExpression(expression);
    const std::uint16_t length = expr::EvaluateString(in);
    std::string s;
    for (std::uint16_t k = 0; k < length; ++k) {
      s.push_back(static_cast<char>(in.image.Byte(expr::StackStringChar(in, length, k))));
    }
    expr::PopString(in, length);
    return s;
  }

  std::string Output() { return console.TakeOutput(); }

 private:
  void TokenizeLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      in.image.SetByte(static_cast<Position>(machine::kLineBuffer + i),
                       static_cast<std::uint8_t>(text[i]));
    }
    in.image.SetByte(static_cast<Position>(machine::kLineBuffer + text.size()), kCarriageReturn);
    program::Tokenize(in);
  }
  // "PRINT expression" tokenised, the TextPointer after the PRINT token.
  void StartExpression(std::string_view expression) {
    TokenizeLine("PRINT " + std::string(expression));
    in.exec.textPointer = static_cast<Position>(program::RecordText(machine::kLineRecord) + 1);
  }
};

}  // namespace tarn::exec::testing
