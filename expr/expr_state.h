// State of the evaluator and the variable area.
#pragma once

#include <cstdint>

#include "number/convert.h"
#include "number/decimal.h"
#include "number/elementary.h"
#include "platform/memory.h"

namespace tarn::expr {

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
  number::PrintFormat currentFormat;
  number::PrintFormat defaultFormat;
  // Set when the interpreter is made; only RND changes it.
  number::DecimalNumber randomSeed = number::InitialRandomSeed();
};

}  // namespace tarn::expr
