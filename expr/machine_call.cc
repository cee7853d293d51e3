// CALL(s, a, b): the routine at s:0000 runs on the emulated CPU.
//
// Registers at the start:
//
//   CS:IP    s:0000             DX  a             BX  b (0 when left out)
//   DS ES SS the data segment   SP  top of the machine-stack area, with a
//   AX CX SI DI BP  0               far return address to F000:0400 pushed
//   flags    IF set, DF clear
//
// The routine's far return lands on the sentinel and ends the call; the
// result is BX.  The interpreter's own DS and ES are not the routine's to
// change: the routine runs on copies.  It runs in slices of a million
// instructions; between slices the BIOS tick count follows the clock, a
// PC screen the routine wrote is repainted, and the keyboard is looked at
// for Ctrl-C and Ctrl-S as between statements.  A break waits at STOP
// inside the call, so CONT goes on with the routine where it was.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "console/keyboard.h"
#include "console/output.h"
#include "console/pc_screen.h"
#include "expr/machine_code.h"
#include "machine/raise_error.h"

namespace tarn::expr {

using platform::Cpu;
using platform::CpuEvent;
using platform::CpuStop;

namespace {

std::uint64_t CallLimit(const Interpreter& in) {
  if (in.options.callLimit) return *in.options.callLimit;
  const bool terminal = in.devices.console != nullptr && in.devices.console->IsTerminal();
  return terminal ? 0 : kPipedCallLimit;
}

// A PC screen the routine changed, through video memory or the services,
// is shown.
void ShowVideo(Interpreter& in, Cpu& cpu) {
  const bool written = cpu.videoWritten;
  cpu.videoWritten = false;
  if (in.TerminalType() != machine::kTerminalPc) return;
  if (written) in.term.pcScreenDirty = true;
  if (in.term.pcScreenDirty) console::RepaintPcScreen(in);
}

// Between slices.  Only a break key is taken from the keyboard; any other
// key stays for the routine's own reads.
void LookAround(Interpreter& in, Cpu& cpu) {
  UpdateBiosTicks(in);
  ShowVideo(in, cpu);
  if (in.devices.console == nullptr) return;
  if (console::KeyReady(in, /*breakKeysOnly=*/true)) {
    std::uint8_t k = in.con.keyLookahead;
    if (in.ConfigByte(machine::cfg::kStripKeyBit7) != 0) k &= 0x7F;
    if (k == console::kCtrlC || k == console::kCtrlS) console::CheckTypedKey(in);
  }
}

std::string Hex(unsigned v, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, v);
  return text;
}

std::string ExceptionCause(std::uint8_t vector) {
  switch (vector) {
    case 0x00:
      return "divide error";
    case 0x06:
      return "invalid opcode";
    case 0x0D:
      return "general protection fault (an access across the end of a segment)";
    default:
      return "CPU exception " + Hex(vector, 2) + "h";
  }
}

}  // namespace

std::string ServiceName(std::uint8_t vector, int function) {
  std::string name = "INT " + Hex(vector, 2) + "h";
  if (function >= 0) name += " function " + Hex(static_cast<unsigned>(function), 2) + "h";
  return name;
}

void FailCall(Interpreter& in, std::uint16_t cs, std::uint16_t ip, std::string_view cause) {
  if (in.devices.console != nullptr) console::FlushOutput(in);
  std::fprintf(stderr, "%s: CALL stopped at %04X:%04X: %.*s\n", machine::kBuildName, cs, ip,
               static_cast<int>(cause.size()), cause.data());
  std::fflush(stderr);
  machine::RaiseError(machine::err::kNotAvailable);
}

std::uint16_t CallMachineCode(Interpreter& in, std::uint16_t segment, std::uint16_t dx,
                              std::uint16_t bx) {
  if (!Cpu::Available()) FailCall(in, segment, 0, "this build has no emulated CPU");
  // The routine may write anywhere in memory, the program text, the
  // variables and the configuration words included: nothing looked up
  // before the call may hold after it, however it ends.
  struct DropCaches {
    Interpreter& in;
    ~DropCaches() { in.caches.Invalidate(); }
  } dropCaches{in};
  // The kept CPU, or a new one when a CALL stopped by a break holds it and
  // another CALL is made at the command level meanwhile.  It is given back
  // however the call ends.
  struct Lease {
    Interpreter& in;
    std::unique_ptr<Cpu> cpu;
    ~Lease() {
      if (!in.machine.idleCpu) in.machine.idleCpu = std::move(cpu);
    }
  } lease{in, in.machine.idleCpu ? std::move(in.machine.idleCpu)
                                 : std::make_unique<Cpu>(in.memory, in.ports)};
  Cpu& cpu = *lease.cpu;
  cpu.Reset();
  platform::CpuRegisters& r = cpu.regs;
  r.cs = segment;
  r.ip = 0;
  r.dx = dx;
  r.bx = bx;
  r.ds = r.es = r.ss = platform::kDataSegment;
  r.flags = platform::kInterruptFlag | 0x0002;
  // The machine stack ends below the CR before the program area.
  r.sp = static_cast<std::uint16_t>((in.ProgramStart() - 1) & ~1);
  r.sp = static_cast<std::uint16_t>(r.sp - 4);
  in.memory.WriteWord(r.ss, r.sp, platform::kCallReturnOffset);
  in.memory.WriteWord(r.ss, static_cast<std::uint16_t>(r.sp + 2), platform::kBiosSegment);

  const std::uint64_t limit = CallLimit(in);
  UpdateBiosTicks(in);
  for (;;) {
    std::uint64_t budget = kSliceInstructions;
    if (limit != 0) {
      if (cpu.instructions >= limit) {
        // The landing on the sentinel is not the routine's: a routine of
        // exactly `limit` instructions returns.
        if (r.cs == platform::kBiosSegment && r.ip == platform::kCallReturnOffset) break;
        FailCall(in, r.cs, r.ip,
                 "the routine ran " + std::to_string(limit) +
                     " instructions without returning (--call-limit)");
      }
      budget = std::min(budget, limit - cpu.instructions);
    }
    const CpuEvent e = cpu.Run(budget);
    switch (e.stop) {
      case CpuStop::kReturned:
        ShowVideo(in, cpu);
        return r.bx;
      case CpuStop::kBudgetSpent:
      case CpuStop::kHalted:
        // HLT waits for an interrupt; the only one that comes is the tick.
        LookAround(in, cpu);
        break;
      case CpuStop::kInterrupt:
        if (e.vector == 0x20 || e.vector == 0x21) {
          ServeDos(in, cpu, e);
        } else {
          ServeBios(in, cpu, e);
        }
        break;
      case CpuStop::kException:
        FailCall(in, e.cs, e.ip, ExceptionCause(e.vector));
      case CpuStop::kUnavailable:
        FailCall(in, e.cs, e.ip, "this build has no emulated CPU");
    }
  }
  ShowVideo(in, cpu);
  return r.bx;
}

}  // namespace tarn::expr
