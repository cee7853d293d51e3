// DEF, FNEND, the FN call and its return.
#pragma once

#include <cstdint>

#include "expr/variables.h"
#include "machine/interpreter.h"

namespace tarn::exec {

using machine::Interpreter;

inline constexpr std::uint8_t kNumericFunction = expr::kind::kNumericFunction;
inline constexpr std::uint8_t kStringFunction = expr::kind::kStringFunction;

void DefStatement(Interpreter& in);
void FnendStatement(Interpreter& in);
// RUN's prescan: creates a function record for every DEF (errors 12, 42, 46,
// 63, 108).
void RegisterFunctions(Interpreter& in);
// At the FN token inside an expression: calls the function and leaves its
// value on the ControlStack (a number, or for kStringFunction the characters,
// returning their length).
std::uint16_t CallUserFunction(Interpreter& in, std::uint8_t kind);
// RETURN with a FunctionCallFrame on top of any FOR frames.
void FunctionReturn(Interpreter& in);

}  // namespace tarn::exec
