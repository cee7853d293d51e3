// Console output on the PC screen, the BIOS cursor and the colour adapter.
#include "console/pc_screen.h"

#include "console/terminal.h"
#include "console/terminal_detail.h"

namespace tarn::console {

using namespace detail;

namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kErase = 0x7F;
constexpr std::uint8_t kVerticalTab = 0x0B;
constexpr std::uint8_t kBlank = 0x20;
// The PC screen wraps at this column whatever width is configured.
constexpr int kWrapColumn = 80;
// Bounds the retrace waits.  The emulated status port holds its bits still
// (display enable and retrace both set), so a wait for bit 0 to clear ends
// only at this bound; a port that never answers must not hang anything.
constexpr int kRetraceTries = 16;

std::uint8_t Bios(const Interpreter& in, std::uint16_t offset) {
  return in.memory.Read(platform::kBiosDataSegment, offset);
}
void SetBios(Interpreter& in, std::uint16_t offset, std::uint8_t v) {
  in.memory.Write(platform::kBiosDataSegment, offset, v);
}

void CarriageReturn(Interpreter& in) {
  SetCursorColumn(in, 0);
  PositionCursor(in);
}

// Down one row, or the screen scrolls up by one row and the new last row
// is blank with the current attribute.
void LineFeed(Interpreter& in) {
  const int rows = in.term.rows;
  if (CursorRow(in) + 1 < rows) {
    SetCursorRow(in, CursorRow(in) + 1);
    PositionCursor(in);
    return;
  }
  const std::uint32_t rowBytes = RowBytes(in);
  MoveCells(in, CellAddress(in, 1, 0), CellAddress(in, 0, 0), (rows - 1) * rowBytes);
  for (int column = 0; column < in.term.columns; ++column) {
    PutCell(in, CellAddress(in, rows - 1, column), kBlank);
  }
}

}  // namespace

std::uint8_t PcVideoMode(const Interpreter& in) {
  return Bios(in, kBiosVideoMode);
}

void SetBiosCursor(Interpreter& in, std::uint8_t row, std::uint8_t column) {
  SetBios(in, kBiosCursorPosition, column);
  SetBios(in, kBiosCursorPosition + 1, row);
}

void SetBiosCursorShape(Interpreter& in, std::uint8_t start, std::uint8_t end) {
  SetBios(in, kBiosCursorShape, end);
  SetBios(in, kBiosCursorShape + 1, start);
}

void SetNormalCursorShape(Interpreter& in) {
  if (PcVideoMode(in) == 7) {
    SetBiosCursorShape(in, 11, 12);
  } else {
    SetBiosCursorShape(in, 6, 7);
  }
}

// The CRT status port: bit 0 is set while the display shows a line, bit 3
// during the vertical retrace.  Wait for a line to end, then for a gap.
void WaitForRetrace(Interpreter& in) {
  if (!in.machine.colourAdapter) return;
  const std::uint16_t port =
      static_cast<std::uint16_t>((Bios(in, kBiosCrtPort) | (Bios(in, kBiosCrtPort + 1) << 8)) + 6);
  int tries = 0;
  while (tries < kRetraceTries && (in.ports.In(port) & 1) != 0) ++tries;
  while (tries < kRetraceTries && (in.ports.In(port) & 9) == 0) ++tries;
}

//   character         action
//   CR 0Dh            column 0
//   LF 0Ah            next row, or scroll on the last row
//   DEL 7Fh           one column left (unless at column 0), blank that cell
//   VT 0Bh            clear the screen
//   any other         stored in the cursor cell (a glyph for BEL, TAB...),
//                     the cursor one column right
void ScreenPutChar(Interpreter& in, std::uint8_t c) {
  switch (c) {
    case kCarriageReturn:
      CarriageReturn(in);
      break;
    case kLineFeed:
      LineFeed(in);
      break;
    case kErase: {
      if (CursorColumn(in) != 0) SetCursorColumn(in, CursorColumn(in) - 1);
      PutCell(in, CellAddress(in, CursorRow(in), CursorColumn(in)), kBlank);
      PositionCursor(in);
      break;
    }
    case kVerticalTab:
      ClearScreen(in);
      break;
    default: {
      if (in.ConfigByte(cfg::kFoldLowerCase) != 0 && c >= 'a' && c <= 'z') c -= 0x20;
      PutCell(in, CellAddress(in, CursorRow(in), CursorColumn(in)), c);
      SetCursorColumn(in, CursorColumn(in) + 1);
      PositionCursor(in);
      break;
    }
  }
  if (CursorColumn(in) >= kWrapColumn) {
    CarriageReturn(in);
    LineFeed(in);
  }
}

}  // namespace tarn::console
