// The emulated CPU on the x86emu core: the only file that knows the core.
//
// The core is created with no memory and no port permissions of its own;
// the callback below serves every fetch, read, write, IN and OUT from the
// interpreter's memory image and port space.  Its interrupt callback sees
// every INT n and every CPU exception and turns the ones this machine
// serves into events.  The core counts instructions exactly, so a budget
// ends a run after exactly that many.
#include <x86emu.h>

#include "platform/cpu.h"

namespace tarn::platform {

struct Cpu::Core {
  Cpu* owner = nullptr;
  RealModeMemory* memory = nullptr;
  PortSpace* ports = nullptr;
  x86emu_t* emu = nullptr;
  CpuEvent event;
  bool stopped = false;  // an event was recorded in this run
};

namespace {

constexpr std::uint32_t kVideoFirst = 0xA0000;
constexpr std::uint32_t kVideoEnd = 0xC0000;

Cpu::Core& CoreOf(x86emu_t* emu) {
  return *static_cast<Cpu::Core*>(emu->_private);
}

unsigned SizeOf(unsigned type) {
  switch (type & 0xFF) {
    case X86EMU_MEMIO_16:
      return 2;
    case X86EMU_MEMIO_32:
      return 4;
    default:
      return 1;
  }
}

// Memory and port accesses, byte by byte: each byte's address is masked on
// its own, so a word at FFFFFh wraps to 0 as on the 8086.
unsigned Access(x86emu_t* emu, u32 address, u32* value, unsigned type) {
  Cpu::Core& c = CoreOf(emu);
  const unsigned size = SizeOf(type);
  switch (type & ~0xFFu) {
    case X86EMU_MEMIO_R:
    case X86EMU_MEMIO_X: {
      u32 v = 0;
      for (unsigned k = 0; k < size; ++k)
        v |= static_cast<u32>(c.memory->AtLinear(address + k)) << (8 * k);
      *value = v;
      return 0;
    }
    case X86EMU_MEMIO_W:
      for (unsigned k = 0; k < size; ++k) {
        const std::uint32_t at = (address + k) & (kAddressSpaceBytes - 1);
        c.memory->AtLinear(at) = static_cast<std::uint8_t>(*value >> (8 * k));
        if (at >= kVideoFirst && at < kVideoEnd) c.owner->videoWritten = true;
      }
      return 0;
    case X86EMU_MEMIO_I: {
      u32 v = 0;
      for (unsigned k = 0; k < size; ++k) {
        v |= static_cast<u32>(c.ports->In(static_cast<std::uint16_t>(address + k))) << (8 * k);
      }
      *value = v;
      return 0;
    }
    case X86EMU_MEMIO_O:
      for (unsigned k = 0; k < size; ++k) {
        c.ports->Out(static_cast<std::uint16_t>(address + k),
                     static_cast<std::uint8_t>(*value >> (8 * k)));
      }
      return 0;
    default:
      return 1;
  }
}

bool VectorIsBios(const RealModeMemory& memory, std::uint8_t n) {
  const auto at = static_cast<std::uint16_t>(4 * n);
  return memory.ReadWord(0, at) == BiosEntry(n) &&
         memory.ReadWord(0, static_cast<std::uint16_t>(at + 2)) == kBiosSegment;
}

// Returns 1 when the interrupt is taken care of here (the core then does
// not vector it), 0 to let the core vector it through the table at 0:0.
int Interrupt(x86emu_t* emu, u8 n, unsigned type) {
  Cpu::Core& c = CoreOf(emu);
  const std::uint16_t cs = emu->x86.saved_cs;
  const auto ip = static_cast<std::uint16_t>(emu->x86.saved_eip);
  const bool fromBios = cs == kBiosSegment;
  CpuStop stop = CpuStop::kInterrupt;
  if (fromBios && ip == kCallReturnOffset) {
    stop = CpuStop::kReturned;
  } else if ((type & 0xFF) == INTR_TYPE_FAULT || (type & INTR_MODE_RESTART) != 0) {
    if (!VectorIsBios(*c.memory, n)) return 0;
    stop = CpuStop::kException;
  } else if (!fromBios && !VectorIsBios(*c.memory, n)) {
    return 0;
  }
  c.event = CpuEvent{stop, n, cs, ip};
  c.stopped = true;
  x86emu_stop(emu);
  return 1;
}

}  // namespace

Cpu::Cpu(RealModeMemory& memory, PortSpace& ports) : core_(std::make_unique<Core>()) {
  core_->owner = this;
  core_->memory = &memory;
  core_->ports = &ports;
  core_->emu = x86emu_new(0, 0);
  core_->emu->_private = core_.get();
  x86emu_set_memio_handler(core_->emu, Access);
  x86emu_set_intr_handler(core_->emu, Interrupt);
}

Cpu::~Cpu() {
  x86emu_done(core_->emu);
}

void Cpu::Reset() {
  x86emu_t* emu = core_->emu;
  auto& x = emu->x86;
  // A routine that switched to protected mode (or loaded descriptor tables)
  // gets the core's own reset, which allocates; any other leaves nothing
  // behind but registers.
  if (x.R_CR0 != 0 || x.R_GDT_BASE != 0 || x.R_IDT_BASE != 0 || x.R_GDT_LIMIT != 0xFFFF ||
      x.R_IDT_LIMIT != 0xFFFF) {
    x86emu_reset(emu);
  }
  x.R_EAX = x.R_EBX = x.R_ECX = x.R_EDX = 0;
  x.R_ESI = x.R_EDI = x.R_EBP = x.R_ESP = x.R_EIP = 0;
  x.R_EFLG = 0x0002;
  x.intr_type = 0;
  x86emu_set_seg_register(emu, x.R_FS_SEL, 0);
  x86emu_set_seg_register(emu, x.R_GS_SEL, 0);
  regs = CpuRegisters{};
  instructions = 0;
  videoWritten = false;
}

bool Cpu::Available() {
  return true;
}

CpuEvent Cpu::Run(std::uint64_t budget) {
  x86emu_t* emu = core_->emu;
  auto& x = emu->x86;
  x.R_AX = regs.ax;
  x.R_BX = regs.bx;
  x.R_CX = regs.cx;
  x.R_DX = regs.dx;
  x.R_SI = regs.si;
  x.R_DI = regs.di;
  x.R_BP = regs.bp;
  x.R_SP = regs.sp;
  x.R_IP = regs.ip;
  x.R_FLG = (x.R_FLG & ~0xFFFFu) | regs.flags | 0x0002u;
  x86emu_set_seg_register(emu, x.R_CS_SEL, regs.cs);
  x86emu_set_seg_register(emu, x.R_DS_SEL, regs.ds);
  x86emu_set_seg_register(emu, x.R_ES_SEL, regs.es);
  x86emu_set_seg_register(emu, x.R_SS_SEL, regs.ss);

  core_->stopped = false;
  const std::uint64_t before = x.R_TSC;
  emu->max_instr = before + budget;
  const unsigned why = budget == 0 ? X86EMU_RUN_MAX_INSTR : x86emu_run(emu, X86EMU_RUN_MAX_INSTR);
  instructions += x.R_TSC - before;

  regs.ax = x.R_AX;
  regs.bx = x.R_BX;
  regs.cx = x.R_CX;
  regs.dx = x.R_DX;
  regs.si = x.R_SI;
  regs.di = x.R_DI;
  regs.bp = x.R_BP;
  regs.sp = x.R_SP;
  regs.ip = x.R_IP;
  regs.flags = static_cast<std::uint16_t>(x.R_FLG);
  regs.cs = x.R_CS;
  regs.ds = x.R_DS;
  regs.es = x.R_ES;
  regs.ss = x.R_SS;

  if (core_->stopped) return core_->event;
  if ((why & X86EMU_RUN_MAX_INSTR) != 0)
    return CpuEvent{CpuStop::kBudgetSpent, 0, regs.cs, regs.ip};
  // The core halts for HLT and for nothing else that this machine lets happen.
  return CpuEvent{CpuStop::kHalted, 0, x.saved_cs, static_cast<std::uint16_t>(x.saved_eip)};
}

}  // namespace tarn::platform
