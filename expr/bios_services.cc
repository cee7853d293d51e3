// The BIOS services a routine can call besides video: equipment and memory
// size (INT 11h, 12h), the keyboard (16h) from the console device, the
// printer (17h) and the tick count (1Ah).
//
//   INT 16h  00  wait for a key: AL, scan code in AH (AL 0 for an extended key)
//            01  key waiting? ZF clear and AX, the key staying
//            02  shift flags in AL
//   INT 17h  00  print AL; 01 initialise; 02 status: AH status (ready)
//   INT 1Ah  00  ticks since midnight in CX:DX, AL 0
//   INT 11h  equipment word in AX;  INT 12h  KB of memory in AX
#include <array>

#include "console/keyboard.h"
#include "console/pc_screen.h"
#include "expr/machine_code.h"

namespace tarn::expr {

using platform::Cpu;
using platform::CpuEvent;

namespace {

constexpr std::uint16_t kBiosEquipment = 0x10;
constexpr std::uint16_t kBiosShiftFlags = 0x17;
constexpr std::uint16_t kBiosTicks = 0x6C;
constexpr std::uint16_t kConventionalKb = 640;
constexpr std::uint8_t kPrinterReady = 0x90;  // selected, not busy

// The scan codes of the US keyboard for the characters it types.
constexpr std::array<std::uint8_t, 128> MakeScanCodes() {
  std::array<std::uint8_t, 128> scan{};
  const char* rows[] = {"1234567890-=", "!@#$%^&*()_+",  "qwertyuiop[]", "QWERTYUIOP{}",
                        "asdfghjkl;'`", "ASDFGHJKL:\"~", "\\zxcvbnm,./", "|ZXCVBNM<>?"};
  const std::uint8_t first[] = {0x02, 0x02, 0x10, 0x10, 0x1E, 0x1E, 0x2B, 0x2B};
  for (int k = 0; k < 8; ++k) {
    for (int i = 0; rows[k][i] != 0; ++i) {
      scan[static_cast<std::uint8_t>(rows[k][i])] = static_cast<std::uint8_t>(first[k] + i);
    }
  }
  for (int c = 1; c <= 26; ++c) scan[c] = scan['a' + c - 1];  // Ctrl-letter
  scan[0x08] = 0x0E;
  scan[0x09] = 0x0F;
  scan[0x0D] = 0x1C;
  scan[0x1B] = 0x01;
  scan[' '] = 0x39;
  return scan;
}
constexpr std::array<std::uint8_t, 128> kScanCodes = MakeScanCodes();

// An extended key is its scan code with AL = 0.
std::uint16_t KeyWord(std::uint8_t k, bool extended) {
  if (extended) return static_cast<std::uint16_t>(k << 8);
  return static_cast<std::uint16_t>((k < 128 ? kScanCodes[k] : 0) << 8 | k);
}

void Keyboard16(Interpreter& in, platform::CpuRegisters& r, const CpuEvent& e) {
  switch (High(r.ax)) {
    case 0x00: {
      const std::uint8_t k = console::ReadKey(in);
      r.ax = KeyWord(k, in.con.lastKeyExtended);
      break;
    }
    case 0x01:
      if (console::KeyReady(in)) {
        r.ax = KeyWord(in.con.keyLookahead, in.con.lookaheadExtended);
        r.flags &= static_cast<std::uint16_t>(~platform::kZeroFlag);
      } else {
        r.flags |= platform::kZeroFlag;
      }
      break;
    case 0x02:
      SetLow(r.ax, in.memory.Read(platform::kBiosDataSegment, kBiosShiftFlags));
      break;
    default:
      FailCall(in, e.cs, e.ip, ServiceName(0x16, High(r.ax)) + " is not served");
  }
}

void Printer17(Interpreter& in, platform::CpuRegisters& r, const CpuEvent& e) {
  switch (High(r.ax)) {
    case 0x00:
      if (in.devices.printer != nullptr) in.devices.printer->Write(Low(r.ax));
      break;
    case 0x01:
    case 0x02:
      break;
    default:
      FailCall(in, e.cs, e.ip, ServiceName(0x17, High(r.ax)) + " is not served");
  }
  SetHigh(r.ax, kPrinterReady);
}

}  // namespace

void UpdateBiosTicks(Interpreter& in) {
  if (in.devices.clock == nullptr) return;
  const platform::DateTime t = in.devices.clock->Now();
  // 1573040 ticks a day (18.2 a second), counted from midnight.
  const std::uint64_t centiseconds =
      ((t.hour * 60ull + t.minute) * 60ull + t.second) * 100ull + t.hundredths;
  const auto ticks = static_cast<std::uint32_t>(centiseconds * 1573040ull / 8640000ull);
  in.memory.WriteWord(platform::kBiosDataSegment, kBiosTicks, static_cast<std::uint16_t>(ticks));
  in.memory.WriteWord(platform::kBiosDataSegment, kBiosTicks + 2,
                      static_cast<std::uint16_t>(ticks >> 16));
}

void ServeBios(Interpreter& in, Cpu& cpu, const CpuEvent& e) {
  platform::CpuRegisters& r = cpu.regs;
  switch (e.vector) {
    case 0x10:
      ServeVideo(in, r, e);
      break;
    case 0x11: {
      // One diskette drive, the adapter's 80-column mode, one printer.
      const bool mono = in.memory.Read(platform::kBiosDataSegment, console::kBiosVideoMode) == 7;
      const std::uint16_t stored = in.memory.ReadWord(platform::kBiosDataSegment, kBiosEquipment);
      r.ax = stored != 0 ? stored : static_cast<std::uint16_t>(mono ? 0x4031 : 0x4021);
      break;
    }
    case 0x12:
      r.ax = kConventionalKb;
      break;
    case 0x16:
      Keyboard16(in, r, e);
      break;
    case 0x17:
      Printer17(in, r, e);
      break;
    case 0x1A:
      if (High(r.ax) != 0x00) {
        FailCall(in, e.cs, e.ip, ServiceName(0x1A, High(r.ax)) + " is not served");
      }
      UpdateBiosTicks(in);
      r.dx = in.memory.ReadWord(platform::kBiosDataSegment, kBiosTicks);
      r.cx = in.memory.ReadWord(platform::kBiosDataSegment, kBiosTicks + 2);
      SetLow(r.ax, 0);
      break;
    default:
      FailCall(in, e.cs, e.ip, ServiceName(e.vector, -1) + " is not served");
  }
}

}  // namespace tarn::expr
