// The DOS services a routine can call (INT 21h), on the interpreter's
// console, printer and clock devices.  Output goes to the console device,
// or on the PC console through the BIOS teletype into video memory.
//
//   AH  service                          AH  service
//   01  read a key, echo it (Ctrl-C)     25  set vector AL to DS:DX
//   02  write DL                         2A  date: CX year, DH month, DL day, AL weekday
//   05  print DL                         2C  time: CH hour, CL minute, DH second, DL 1/100
//   06  DL = FFh: key if one waits (ZF)  30  version: AL major, AH minor
//       else write DL                    35  vector AL in ES:BX
//   07  read a key (no Ctrl-C check)
//   08  read a key (Ctrl-C)
//   09  write DS:DX up to '$'
//   0B  AL = FFh when a key waits
//
// INT 20h and functions 00h and 4Ch would end the process: the call fails.
#include "console/keyboard.h"
#include "expr/machine_code.h"

namespace tarn::expr {

using platform::Cpu;
using platform::CpuEvent;

namespace {

void SetAl(platform::CpuRegisters& r, std::uint8_t v) {
  r.ax = static_cast<std::uint16_t>((r.ax & 0xFF00) | v);
}

// The console output of DOS, which keeps outputColumn as PRINT does, so
// that what the interpreter prints next lines up with it.
void Out(Interpreter& in, std::uint8_t c) {
  if (c == 0x0D) {
    in.con.outputColumn = 0;
  } else if (c >= 0x20) {
    ++in.con.outputColumn;
  }
  if (in.TerminalType() == machine::kTerminalPc) {
    Teletype(in, c);
  } else if (in.devices.console != nullptr) {
    in.devices.console->Write(c);
  }
}

// A key as DOS's checked reads give it: Ctrl-S pauses and Ctrl-C breaks
// (CONT reads again), unless the break is off, when Ctrl-C is a key.
std::uint8_t CheckedKey(Interpreter& in) {
  for (;;) {
    const int k = console::FilterPauseBreak(in, console::ReadKey(in));
    if (k == console::kIgnoredBreak) return console::kCtrlC;
    if (k >= 0) return static_cast<std::uint8_t>(k);
  }
}

// Sakamoto's rule: 0 = Sunday.
int Weekday(int y, int m, int d) {
  static constexpr int kOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + kOffset[(m - 1) % 12] + d) % 7;
}

}  // namespace

void ServeDos(Interpreter& in, Cpu& cpu, const CpuEvent& e) {
  platform::CpuRegisters& r = cpu.regs;
  if (e.vector == 0x20) FailCall(in, e.cs, e.ip, "INT 20h would end the process");
  const auto function = static_cast<std::uint8_t>(r.ax >> 8);
  const auto dl = static_cast<std::uint8_t>(r.dx);
  switch (function) {
    case 0x01: {
      const std::uint8_t k = CheckedKey(in);
      Out(in, k);
      SetAl(r, k);
      break;
    }
    case 0x02:
      Out(in, dl);
      break;
    case 0x05:
      if (in.devices.printer != nullptr) in.devices.printer->Write(dl);
      break;
    case 0x06:
      if (dl != 0xFF) {
        Out(in, dl);
      } else if (console::KeyReady(in)) {
        SetAl(r, console::ReadKey(in));
        r.flags &= static_cast<std::uint16_t>(~platform::kZeroFlag);
      } else {
        SetAl(r, 0);
        r.flags |= platform::kZeroFlag;
      }
      break;
    case 0x07:
      SetAl(r, console::ReadKey(in));
      break;
    case 0x08:
      SetAl(r, CheckedKey(in));
      break;
    case 0x09:
      // At most one segment's worth: a string without its '$' ends there.
      for (std::uint32_t k = 0; k < platform::kSegmentBytes; ++k) {
        const std::uint8_t c = in.memory.Read(r.ds, static_cast<std::uint16_t>(r.dx + k));
        if (c == '$') break;
        Out(in, c);
      }
      break;
    case 0x0B:
      SetAl(r, console::KeyReady(in) ? 0xFF : 0x00);
      break;
    case 0x25: {
      const auto at = static_cast<std::uint16_t>(4 * (r.ax & 0xFF));
      in.memory.WriteWord(0, at, r.dx);
      in.memory.WriteWord(0, static_cast<std::uint16_t>(at + 2), r.ds);
      break;
    }
    case 0x2A: {
      const platform::DateTime t =
          in.devices.clock != nullptr ? in.devices.clock->Now() : platform::DateTime{};
      r.cx = static_cast<std::uint16_t>(t.year);
      r.dx = static_cast<std::uint16_t>(t.month << 8 | t.day);
      SetAl(r, static_cast<std::uint8_t>(t.year > 0 ? Weekday(t.year, t.month, t.day) : 0));
      break;
    }
    case 0x2C: {
      const platform::DateTime t =
          in.devices.clock != nullptr ? in.devices.clock->Now() : platform::DateTime{};
      r.cx = static_cast<std::uint16_t>(t.hour << 8 | t.minute);
      r.dx = static_cast<std::uint16_t>(t.second << 8 | t.hundredths);
      break;
    }
    case 0x30:
      r.ax = static_cast<std::uint16_t>((machine::kDosVersion % 100) << 8 |
                                        machine::kDosVersion / 100);
      r.bx = 0;
      r.cx = 0;
      break;
    case 0x35: {
      const auto at = static_cast<std::uint16_t>(4 * (r.ax & 0xFF));
      r.bx = in.memory.ReadWord(0, at);
      r.es = in.memory.ReadWord(0, static_cast<std::uint16_t>(at + 2));
      break;
    }
    case 0x00:
    case 0x4C:
      FailCall(in, e.cs, e.ip, ServiceName(0x21, function) + " would end the process");
    default:
      FailCall(in, e.cs, e.ip, ServiceName(0x21, function) + " is not served");
  }
}

}  // namespace tarn::expr
