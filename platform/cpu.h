// The emulated CPU that runs machine-code routines (CALL): a real-mode
// 8086 over the interpreter's RealModeMemory and PortSpace.  Every memory
// access of the routine goes through the memory image with its address
// masked to 20 bits, and every IN and OUT through the port space, so a
// routine reaches nothing of the host.
//
// A run stops at an event the caller decides about: the far return to the
// sentinel, the end of an instruction budget (the caller polls the keyboard
// and runs on), an INT n the BIOS and DOS of this machine serve, or a CPU
// exception.  An interrupt or exception whose vector a routine has pointed
// at code of its own is not an event: the routine's handler runs.
//
// The core sits behind one implementation file; a build without it has a
// Cpu whose runs end at once as kUnavailable.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/memory.h"
#include "platform/ports.h"

namespace tarn::platform {

struct CpuRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, sp = 0;
  std::uint16_t cs = 0, ds = 0, es = 0, ss = 0, ip = 0;
  std::uint16_t flags = 0x0002;  // bit 1 reads as 1
};

inline constexpr std::uint16_t kCarryFlag = 0x0001;
inline constexpr std::uint16_t kZeroFlag = 0x0040;
inline constexpr std::uint16_t kInterruptFlag = 0x0200;
inline constexpr std::uint16_t kDirectionFlag = 0x0400;

enum class CpuStop : std::uint8_t {
  kReturned,     // the routine returned to the sentinel
  kBudgetSpent,  // the instructions of this run are done
  kInterrupt,    // INT n for this machine's BIOS or DOS; IP is past it
  kException,    // divide error (0), invalid opcode (6), protection fault (0Dh)...
  kHalted,       // HLT; IP is past it
  kUnavailable,  // this build has no emulated CPU
};

// What ended a run.  `cs`:`ip` is the instruction that caused it.
struct CpuEvent {
  CpuStop stop = CpuStop::kUnavailable;
  std::uint8_t vector = 0;
  std::uint16_t cs = 0, ip = 0;
};

class Cpu {
 public:
  Cpu(RealModeMemory& memory, PortSpace& ports);
  ~Cpu();
  Cpu(const Cpu&) = delete;
  Cpu& operator=(const Cpu&) = delete;

  // Whether this build has an emulated CPU at all.
  static bool Available();

  // The state of a CPU that has run nothing: every register 0 but the flags
  // (bit 1), real mode, the counts cleared.  Keeps what the core allocated,
  // so one Cpu can serve call after call.
  void Reset();

  // Runs at most `budget` instructions from `regs`, which it leaves as the
  // routine left them.  The 32-bit register halves a routine may use stay
  // with the CPU from run to run.
  CpuEvent Run(std::uint64_t budget);

  CpuRegisters regs;
  // Instructions executed over all runs.
  std::uint64_t instructions = 0;
  // Set when the routine wrote video memory (A0000h-BFFFFh); the caller
  // clears it.
  bool videoWritten = false;

  struct Core;

 private:
  std::unique_ptr<Core> core_;
};

}  // namespace tarn::platform
