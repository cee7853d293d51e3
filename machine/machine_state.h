// Memory bounds and machine set-up decided at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/cpu.h"
#include "platform/memory.h"

namespace tarn::machine {

// The DOS version this machine reports (SYST(6), INT 21h/30h): major x 100 + minor.
inline constexpr std::uint16_t kDosVersion = 330;

struct MachineState {
  platform::Position memorySize = 65535;   // last usable data position
  platform::Position memoryLimit = 65535;  // highest position BASIC memory may reach
  platform::Position memoryTop = 65535;    // current top of BASIC memory (bottom of ControlStack)
  std::uint16_t videoSegment = platform::kDataSegment;
  bool colourAdapter = false;
  std::uint16_t peekSegment = platform::kDataSegment;  // segment of PEEK and POKE
  // The first paragraph of DOS memory that LOAD has not yet taken: the
  // blocks follow the data segment and are never given back.
  std::uint16_t freeParagraph = platform::kDataSegment + 0x1000;
  std::uint8_t printWidth = 79;      // characters a printed line may hold
  std::uint8_t printZoneWidth = 14;  // width of a PRINT comma zone
  bool freeNoticeShown = false;
  bool commandLineProgram = false;   // a program was named on the command line
  std::string commandProcessorPath;  // also copied into the data segment
  // The emulated CPU CALL runs routines on, made at the first CALL and kept
  // for the next; empty while a CALL has it.
  std::unique_ptr<platform::Cpu> idleCpu;
};

}  // namespace tarn::machine
