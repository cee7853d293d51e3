// State of the evaluator and the variable area.
#pragma once

#include <cstdint>

#include "machine/decimal_number.h"
#include "machine/print_format.h"
#include "platform/memory.h"

namespace tarn::machine {

// The random-number seed an interpreter starts with: .314159265358
// (.31415926 in TARN8).  RND keeps its own constants with RND.
inline constexpr DecimalNumber kInitialRandomSeed = [] {
  DecimalNumber x;
  constexpr std::uint8_t kDigitPairs[] = {0x31, 0x41, 0x59, 0x26, 0x53, 0x58};
  for (int i = 0; i < kMantissaBytes; ++i) x.bytes[i] = kDigitPairs[i];
  x.bytes[kExponentOffset] = 0x80;
  return x;
}();

struct ExprState {
  // ControlStack pointer: the byte just below the most recent element.
  platform::Position stackPointer = 0;
  platform::Position variableStart = 0;  // the 52-byte chain-head table
  platform::Position variableEnd = 0;    // first byte after the VariableArea
  platform::Position comBoundary = 0;
  int nestingDepth = 0;  // recursive evaluator levels in progress
  // All evaluator levels in progress, through user-function calls too (a
  // function body starts its own count afresh); bounds the host stack.
  int totalNestingDepth = 0;
  PrintFormat currentFormat;
  PrintFormat defaultFormat;
  // Set when the interpreter is made; only RND changes it.
  DecimalNumber randomSeed = kInitialRandomSeed;
};

}  // namespace tarn::machine
