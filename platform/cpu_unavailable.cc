// The emulated CPU of a build without the emulator core: every run ends at
// once, and CALL reports that machine code cannot run here.
#include "platform/cpu.h"

namespace tarn::platform {

struct Cpu::Core {};

Cpu::Cpu(RealModeMemory&, PortSpace&) {}

Cpu::~Cpu() = default;

void Cpu::Reset() {
  regs = CpuRegisters{};
  instructions = 0;
  videoWritten = false;
}

bool Cpu::Available() {
  return false;
}

CpuEvent Cpu::Run(std::uint64_t) {
  return CpuEvent{CpuStop::kUnavailable, 0, regs.cs, regs.ip};
}

}  // namespace tarn::platform
