// State of the program store and the lister.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace tarn::machine {

struct ProgramState {
  platform::Position rangeStart = 0;  // set by ParseLineRange
  platform::Position rangeEnd = 0;
  std::uint16_t renumberStart = 0;
  std::uint16_t renumberStep = 0;
  std::uint8_t indentLevel = 0;  // the lister's FOR ... NEXT indentation, 0..26
  bool forMark = false;          // the line being listed holds a FOR
  // A line was stored since the variables were last cleared: the variable
  // area behind the program has been overwritten, so the command level
  // clears before the next direct line.
  bool programChanged = false;
};

}  // namespace tarn::machine
