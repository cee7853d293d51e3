// State of the program store and the lister.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace tarn::program {

struct ProgramState {
  platform::Position rangeStart = 0;  // set by ParseLineRange
  platform::Position rangeEnd = 0;
  std::uint16_t renumberStart = 0;
  std::uint16_t renumberStep = 0;
  std::uint8_t indentLevel = 0;
  bool forMark = false;
};

}  // namespace tarn::program
