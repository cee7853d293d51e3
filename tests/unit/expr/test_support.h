// A machine with an empty program for the expression tests: text is typed
// and tokenised as the operand of PRINT, then evaluated from LineRecord.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/interpreter.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"
#include "program/tokenizer.h"
#include "tests/support/test_machine.h"

namespace tarn::expr::testing {

using platform::Position;
using Bytes = std::vector<std::uint8_t>;

// A result or the error raised instead.
struct Outcome {
  std::string text;  // the number in free format, or the string
  int error = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  if (o.error != 0) return os << "error " << o.error;
  return os << '"' << o.text << '"';
}
inline Outcome Ok(std::string text) {
  return {std::move(text), 0};
}
inline Outcome Error(int code) {
  return {"", code};
}

inline std::string FreeText(const machine::DecimalNumber& x) {
  char out[32];
  const int length = number::FormatNumber(x, machine::PrintFormat{}, out);
  int first = 0;
  while (first < length && out[first] == ' ') ++first;
  return std::string(out + first, out + length);
}

inline const char* Pick(const char* result12, const char* result8) {
  return machine::kDigits == 12 ? result12 : result8;
}

class ExprMachine : public tarn::testing::TestMachine {
 public:
  explicit ExprMachine(machine::Devices devices = {}) : TestMachine(Block::kEmpty, devices) {}

  // Tokenises "PRINT " + text and leaves the TextPointer on its first token.
  void Type(std::string_view text) {
    const std::string line = "PRINT " + std::string(text);
    for (std::size_t i = 0; i < line.size(); ++i) {
      in.image.SetByte(static_cast<Position>(machine::kLineBuffer + i),
                       static_cast<std::uint8_t>(line[i]));
    }
    in.image.SetByte(static_cast<Position>(machine::kLineBuffer + line.size()), 0x0D);
    program::Tokenize(in);
    in.exec.textPointer = machine::kLineRecord + 4;  // length, number, PRINT
  }

  // Evaluates a numeric expression; the whole text must be used and exactly
  // one value must have been left on the stack.
  Outcome Number(std::string_view text) {
    Type(text);
    const Position level = in.expr.stackPointer;
    const int depth = in.expr.nestingDepth;
    try {
      EvaluateExpression(in);
      EXPECT_EQ(in.expr.stackPointer, level - machine::kNumberBytes) << text;
      EXPECT_EQ(machine::PeekChar(in), 0x0D) << text;
      return Ok(FreeText(machine::PopNumber(in)));
    } catch (const machine::BasicError& e) {
      in.expr.stackPointer = level;
      EXPECT_EQ(in.expr.nestingDepth, depth) << text;
      return Error(e.code);
    }
  }

  // Evaluates a string expression the same way.
  Outcome String(std::string_view text) {
    Type(text);
    const Position level = in.expr.stackPointer;
    try {
      const std::uint16_t length = EvaluateString(in);
      EXPECT_EQ(in.expr.stackPointer, level - length) << text;
      EXPECT_EQ(machine::PeekChar(in), 0x0D) << text;
      std::string s;
      for (std::uint16_t k = 0; k < length; ++k) {
        s += static_cast<char>(in.image.Byte(StackStringChar(in, length, k)));
      }
      PopString(in, length);
      return Ok(s);
    } catch (const machine::BasicError& e) {
      in.expr.stackPointer = level;
      return Error(e.code);
    }
  }

  // LET-like assignment of a string expression: "A$(2,4)" and "\"XYZ\"".
  int AssignTo(std::string_view target, std::string_view value) {
    Type(std::string(target) + "=" + std::string(value));
    try {
      const VariableRef ref = ReferenceVariable(in);
      machine::ExpectChar(in, machine::tok::kEqual);
      AssignString(in, ref.chars, ref.lengthField, ref.room, ref.substring);
      return 0;
    } catch (const machine::BasicError& e) {
      return e.code;
    }
  }

  // Stores a number into a numeric variable or element, as LET does.
  void SetNumber(std::string_view target, std::string_view value) {
    Type(std::string(target) + "=" + std::string(value));
    const VariableRef ref = ReferenceVariable(in);
    machine::ExpectChar(in, machine::tok::kEqual);
    EvaluateNumber(in).Store(in.image.At(ref.number));
  }

  // Moves the program's end marker up by `bytes`, as a longer program would.
  void GrowProgram(int bytes) {
    const Position end = static_cast<Position>(in.ProgramEnd() + bytes);
    in.SetProgramEnd(end);
    in.image.SetByte(end, machine::tok::kEndMarker);
  }

  // The bytes of the variable area after the chain heads.
  Bytes Records() const {
    const std::uint8_t* p = in.image.At(in.expr.variableStart);
    return Bytes(p + kChainHeadBytes, p + (in.expr.variableEnd - in.expr.variableStart));
  }
  std::uint16_t ChainHead(char letter) const {
    return in.image.Word(static_cast<Position>(in.expr.variableStart + 2 * (letter - 'A')));
  }

  static VariableName Name(std::string_view text) {
    VariableName n;
    n.letter = static_cast<std::uint8_t>(text[0]);
    for (std::size_t i = 1; i < text.size() && text[i] != '$'; ++i) {
      n.tail[n.tailLength++] = static_cast<std::uint8_t>(text[i]);
    }
    n.isString = text.back() == '$';
    return n;
  }
};

// The error raised by f, or 0.
template <typename F>
int ErrorOf(F&& f) {
  try {
    f();
  } catch (const machine::BasicError& e) {
    return e.code;
  }
  return 0;
}

}  // namespace tarn::expr::testing
