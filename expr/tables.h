// The evaluator's two tables, indexed by token.
//
// A precedence says both how tightly an operator binds and how many operands
// it takes: odd means one operand, worked on in place on the top of the
// ControlStack; even means two, the right one popped and combined into the
// left one.  The function entries all take one operand (precedence 21);
// F2h, which the tokenizer never produces, is the sentinel a whole
// expression starts with (precedence 1), and LEN and CALL have no handler
// because the evaluator reads them as operands before it looks here.
#pragma once

#include <array>
#include <cstdint>

#include "machine/interpreter.h"
#include "machine/text.h"
#include "number/decimal.h"

namespace tarn::expr {

using machine::DecimalNumber;
using machine::Interpreter;

// Combines right into left (for a one-operand entry both are the top slot).
using OperatorHandler = void (*)(DecimalNumber& left, const DecimalNumber& right);
struct OperatorEntry {
  std::uint8_t precedence;
  OperatorHandler handler;
};

using FunctionHandler = void (*)(Interpreter& in, DecimalNumber& x);
struct FunctionEntry {
  std::uint8_t precedence;
  FunctionHandler handler;  // null for the sentinel, LEN and CALL
};

inline constexpr std::uint8_t kFirstOperator = machine::tok::kUnaryMinus;
inline constexpr int kOperatorCount = 16;  // D9h..E8h
inline constexpr int kFunctionCount = 22;  // E9h..FEh
static_assert(kFirstOperator + kOperatorCount == machine::tok::kFirstFunction);
static_assert(machine::tok::kFirstFunction + kFunctionCount == machine::tok::kLastFunction + 1);

inline constexpr std::uint8_t kSentinelPrecedence = 1;
inline constexpr bool TakesOneOperand(std::uint8_t precedence) {
  return (precedence & 1) != 0;
}

// ORDER TOKENS: entry i belongs to token kFirstOperator + i.
extern const std::array<OperatorEntry, kOperatorCount> kOperatorTable;
// ORDER TOKENS: entry i belongs to token tok::kFirstFunction + i.
extern const std::array<FunctionEntry, kFunctionCount> kFunctionTable;

inline const OperatorEntry& OperatorFor(std::uint8_t token) {
  return kOperatorTable[token - kFirstOperator];
}
inline const FunctionEntry& FunctionFor(std::uint8_t token) {
  return kFunctionTable[token - machine::tok::kFirstFunction];
}

}  // namespace tarn::expr
