// The BIOS services a routine can call: video (INT 10h) on the emulated
// video memory and the BIOS data area, equipment and memory size (11h,
// 12h), keyboard (16h) from the console device, printer (17h) and the tick
// count (1Ah).
//
//   INT 10h  AH  service                      INT 16h  AH  service
//            00  set mode: clears the screen           00  wait for a key: AL, AH scan
//            01  cursor shape CH, CL                   01  key waiting? ZF clear, AX
//            02  cursor to DH, DL                      02  shift flags in AL
//            03  cursor: DH, DL; shape CX
//            06  scroll up AL rows (0: clear)  INT 17h 00  print AL; AH status
//            07  scroll down                           01  initialise; 02 status
//            08  character, attribute at cursor
//            09  write AL, attribute BL, CX times INT 1Ah 00  ticks in CX:DX, AL 0
//            0A  write AL CX times               INT 11h / 12h: equipment / KB in AX
//            0E  teletype AL
//            0F  mode: AL, columns AH, page BH 0
#include <array>
#include <string>

#include "console/keyboard.h"
#include "console/pc_screen.h"
#include "expr/machine_code.h"

namespace tarn::expr {

using platform::Cpu;
using platform::CpuEvent;

namespace {

constexpr std::uint16_t kBiosEquipment = 0x10;
constexpr std::uint16_t kBiosShiftFlags = 0x17;
constexpr std::uint16_t kBiosColumns = 0x4A;
constexpr std::uint16_t kBiosTicks = 0x6C;
constexpr std::uint16_t kConventionalKb = 640;
constexpr std::uint8_t kPrinterReady = 0x90;  // selected, not busy

std::uint8_t High(std::uint16_t w) {
  return static_cast<std::uint8_t>(w >> 8);
}
std::uint8_t Low(std::uint16_t w) {
  return static_cast<std::uint8_t>(w);
}
void SetHigh(std::uint16_t& w, std::uint8_t v) {
  w = static_cast<std::uint16_t>((w & 0x00FF) | v << 8);
}
void SetLow(std::uint16_t& w, std::uint8_t v) {
  w = static_cast<std::uint16_t>((w & 0xFF00) | v);
}

bool IsPc(const Interpreter& in) {
  return in.TerminalType() == machine::kTerminalPc;
}

// The video memory the BIOS works on: the PC console's screen, or on any
// other console the adapter's memory in the 80 x 25 text mode.
struct Video {
  std::uint16_t segment;
  int rows, columns;
};

Video VideoOf(const Interpreter& in) {
  if (IsPc(in)) return {in.term.imageSegment, in.term.rows, in.term.columns};
  const bool mono = in.memory.Read(platform::kBiosDataSegment, console::kBiosVideoMode) == 7;
  return {mono ? platform::kMonoVideoSegment : platform::kColourVideoSegment, 25, 80};
}

std::uint16_t Cell(const Video& v, int row, int column) {
  return static_cast<std::uint16_t>(2 * (row * v.columns + column));
}

int CursorRow(const Interpreter& in) {
  return in.memory.Read(platform::kBiosDataSegment, console::kBiosCursorPosition + 1);
}
int CursorColumn(const Interpreter& in) {
  return in.memory.Read(platform::kBiosDataSegment, console::kBiosCursorPosition);
}

// The BIOS cursor, and on the PC console the interpreter's own cursor,
// which is the same one.
void SetCursor(Interpreter& in, int row, int column) {
  const auto r = static_cast<std::uint8_t>(row), c = static_cast<std::uint8_t>(column);
  console::SetBiosCursor(in, r, c);
  if (IsPc(in)) {
    in.SetConfigByte(machine::cfg::kCursorRow, r);
    in.SetConfigByte(machine::cfg::kCursorColumn, c);
    in.term.pcScreenDirty = true;
  }
}

void PutCell(Interpreter& in, const Video& v, int row, int column, std::uint8_t c, int attribute) {
  const std::uint16_t at = Cell(v, row, column);
  in.memory.Write(v.segment, at, c);
  if (attribute >= 0) {
    in.memory.Write(v.segment, static_cast<std::uint16_t>(at + 1),
                    static_cast<std::uint8_t>(attribute));
  }
  if (IsPc(in)) in.term.pcScreenDirty = true;
}

// Scrolls the window rows top..bottom, columns left..right by `lines` (0:
// the whole window), up or down, filling with blanks of `attribute`.
void Scroll(Interpreter& in, int lines, std::uint8_t attribute, int top, int left, int bottom,
            int right, bool up) {
  const Video v = VideoOf(in);
  bottom = std::min(bottom, v.rows - 1);
  right = std::min(right, v.columns - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  for (int k = 0; k < height; ++k) {
    const int row = up ? top + k : bottom - k;
    const int from = up ? row + lines : row - lines;
    for (int column = left; column <= right; ++column) {
      const bool blank = k >= height - lines;
      const std::uint16_t to = Cell(v, row, column);
      const std::uint16_t src = blank ? 0 : Cell(v, from, column);
      in.memory.Write(v.segment, to, blank ? ' ' : in.memory.Read(v.segment, src));
      in.memory.Write(
          v.segment, static_cast<std::uint16_t>(to + 1),
          blank ? attribute : in.memory.Read(v.segment, static_cast<std::uint16_t>(src + 1)));
    }
  }
  if (IsPc(in)) in.term.pcScreenDirty = true;
}

void Video10(Interpreter& in, platform::CpuRegisters& r, const CpuEvent& e) {
  const Video v = VideoOf(in);
  const int row = CursorRow(in), column = CursorColumn(in);
  switch (High(r.ax)) {
    case 0x00:
      Scroll(in, 0, 0x07, 0, 0, v.rows - 1, v.columns - 1, true);
      SetCursor(in, 0, 0);
      break;
    case 0x01:
      console::SetBiosCursorShape(in, High(r.cx), Low(r.cx));
      if (IsPc(in)) in.term.pcScreenDirty = true;
      break;
    case 0x02:
      SetCursor(in, High(r.dx), Low(r.dx));
      break;
    case 0x03:
      r.dx = static_cast<std::uint16_t>(row << 8 | column);
      r.cx = in.memory.ReadWord(platform::kBiosDataSegment, console::kBiosCursorShape);
      break;
    case 0x06:
    case 0x07:
      Scroll(in, Low(r.ax), High(r.bx), High(r.cx), Low(r.cx), High(r.dx), Low(r.dx),
             High(r.ax) == 0x06);
      break;
    case 0x08:
      if (row < v.rows && column < v.columns) {
        const std::uint16_t at = Cell(v, row, column);
        r.ax = static_cast<std::uint16_t>(
            in.memory.Read(v.segment, at) |
            in.memory.Read(v.segment, static_cast<std::uint16_t>(at + 1)) << 8);
      }
      break;
    case 0x09:
    case 0x0A: {
      // Written from the cursor on, the cursor staying where it is.
      const int first = row * v.columns + column;
      for (int k = 0; k < r.cx && first + k < v.rows * v.columns; ++k) {
        const int at = first + k;
        PutCell(in, v, at / v.columns, at % v.columns, Low(r.ax),
                High(r.ax) == 0x09 ? Low(r.bx) : -1);
      }
      break;
    }
    case 0x0E:
      Teletype(in, Low(r.ax));
      break;
    case 0x0F:
      r.ax = static_cast<std::uint16_t>(
          in.memory.Read(platform::kBiosDataSegment, kBiosColumns) << 8 |
          in.memory.Read(platform::kBiosDataSegment, console::kBiosVideoMode));
      SetHigh(r.bx, 0);
      break;
    default:
      FailCall(in, e.cs, e.ip, ServiceName(0x10, High(r.ax)) + " is not served");
  }
}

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

void Teletype(Interpreter& in, std::uint8_t c) {
  const Video v = VideoOf(in);
  int row = std::min(CursorRow(in), v.rows - 1), column = std::min(CursorColumn(in), v.columns - 1);
  switch (c) {
    case 0x07:
      if (in.devices.console != nullptr) in.devices.console->Write(c);
      return;
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0A:
      ++row;
      break;
    case 0x0D:
      column = 0;
      break;
    default:
      PutCell(in, v, row, column, c, -1);
      if (++column == v.columns) {
        column = 0;
        ++row;
      }
  }
  if (row == v.rows) {
    const std::uint8_t attribute =
        in.memory.Read(v.segment, static_cast<std::uint16_t>(Cell(v, v.rows - 1, 0) + 1));
    Scroll(in, 1, attribute, 0, 0, v.rows - 1, v.columns - 1, true);
    row = v.rows - 1;
  }
  SetCursor(in, row, column);
}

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
      Video10(in, r, e);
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
