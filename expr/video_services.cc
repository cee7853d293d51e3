// The BIOS video service (INT 10h) on the emulated video memory and the
// BIOS data area: on the PC console its screen, cursor and shape, which the
// interpreter's own output shares; on any other console the adapter's
// memory in the 80 x 25 text mode, which nobody sees.
//
//   AH  service                          AH  service
//   00  set mode: clears the screen      08  character, attribute at cursor
//   01  cursor shape CH, CL              09  write AL, attribute BL, CX times
//   02  cursor to DH, DL                 0A  write AL CX times
//   03  cursor: DH, DL; shape CX         0E  teletype AL
//   06  scroll up AL rows (0: clear)     0F  mode: AL, columns AH, page BH 0
//   07  scroll down
#include <algorithm>

#include "console/pc_screen.h"
#include "expr/machine_code.h"

namespace tarn::expr {

using platform::CpuEvent;

namespace {

constexpr std::uint16_t kBiosColumns = 0x4A;

bool IsPc(const Interpreter& in) {
  return in.TerminalType() == machine::kTerminalPc;
}

// The video memory the BIOS works on: the PC console's screen, or on any
// other console the adapter's memory in the 80 x 25 text mode.
struct Video {
  std::uint16_t segment;
  std::uint16_t start;  // offset of the top-left cell
  int rows, columns;
};

Video VideoOf(const Interpreter& in) {
  if (IsPc(in)) return {in.term.imageSegment, in.term.imageStart, in.term.rows, in.term.columns};
  const bool mono = in.memory.Read(platform::kBiosDataSegment, console::kBiosVideoMode) == 7;
  return {mono ? platform::kMonoVideoSegment : platform::kColourVideoSegment, 0, 25, 80};
}

std::uint16_t Cell(const Video& v, int row, int column) {
  return static_cast<std::uint16_t>(v.start + 2 * (row * v.columns + column));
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

}  // namespace

void ServeVideo(Interpreter& in, platform::CpuRegisters& r, const CpuEvent& e) {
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

}  // namespace tarn::expr
