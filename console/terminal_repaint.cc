// Clearing and repainting a cursor-addressed terminal from the screen image.
#include "console/terminal.h"
#include "console/terminal_detail.h"

namespace tarn::console {

using machine::TerminalState;

using namespace detail;

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
// Set in a cell's character for highlighted text. A highlighted blank is 0xA0, not kBlank, so the
// trimmed send keeps it.
constexpr std::uint8_t kHighlightBit = 0x80;

// The cells of a row that may be sent: all of them, except that the
// bottom-right cell is never sent to a terminal that would scroll.
std::uint32_t SendableCells(const Interpreter& in, std::uint16_t rowStart) {
  std::uint32_t cells = in.term.columns;
  // With 80 columns, rowStart 3840 and lastCell 3998, the row spans 3840 to 3999 and (3998 - 3840)
  // / 2 leaves 79 cells to send.
  if (in.ConfigByte(cfg::kSkipLastCell) != 0 && rowStart <= in.term.lastCell &&
      in.term.lastCell < rowStart + 2 * cells) {
    cells = (in.term.lastCell - rowStart) / 2u;
  }
  return cells;
}

void SendRowCells(Interpreter& in, std::uint16_t rowStart, std::uint32_t cells) {
  for (std::uint32_t i = 0; i < cells; ++i) {
    SendImageChar(in, GetCell(in, static_cast<std::uint16_t>(rowStart + 2 * i)));
  }
}

std::uint16_t RowStart(const Interpreter& in, int row) {
  return CellAddress(in, row, 0);
}

// The terminal's cursor to column 0 of the cursor row; cursorColumn stays.
void CursorToRowStart(Interpreter& in) {
  // PositionCursor takes its column from the configuration byte, so the byte is 0 just for that
  // call and then put back for the caller's final PositionCursor.
  const std::uint8_t column = CursorColumn(in);
  SetCursorColumn(in, 0);
  PositionCursor(in);
  SetCursorColumn(in, column);
}

void SendAllRowsInFull(Interpreter& in) {
  for (int row = 0; row < in.term.rows; ++row) {
    // The break goes before each row but the first, so no line feed follows the bottom row, where
    // it could scroll the screen.
    if (row != 0) RowBreak(in, false);
    SendRow(in, RowStart(in, row));
  }
}

}  // namespace

void SendImageChar(Interpreter& in, std::uint8_t c) {
  TerminalState& t = in.term;
  if (!t.cursorAddressing) return;
  const bool highlighted = (c & kHighlightBit) != 0;
  // The highlight string goes out only when the state changes, so a run of highlighted cells costs
  // one. highlightActive carries over from row to row and from call to call.
  if (highlighted != t.highlightActive) {
    SendTerminalString(in, highlighted ? cfg::kHighlightOn : cfg::kHighlightOff);
    t.highlightActive = highlighted;
  }
  TerminalSend(in, c);
}

void SendRow(Interpreter& in, std::uint16_t rowStart) {
  SendRowCells(in, rowStart, SendableCells(in, rowStart));
}

std::uint8_t SendRowTrimmed(Interpreter& in, std::uint16_t rowStart) {
  std::uint32_t cells = SendableCells(in, rowStart);
  // Trims from the right; an all-blank row ends at 0 cells and sends nothing.
  while (cells > 0 &&
         GetCell(in, static_cast<std::uint16_t>(rowStart + 2 * (cells - 1))) == kBlank) {
    --cells;
  }
  SendRowCells(in, rowStart, cells);
  in.term.lastTrimmedCount = static_cast<std::uint8_t>(cells);
  return in.term.lastTrimmedCount;
}

void RowBreak(Interpreter& in, bool trimmedFullRow) {
  TerminalSend(in, kCarriageReturn);
  // A terminal that wraps by itself is already on the next line after a full row, so a line feed
  // here would skip a line.
  if (trimmedFullRow && in.ConfigByte(cfg::kAutoWrap) != 0) return;
  TerminalSend(in, kLineFeed);
  BusyWait(in, in.ConfigWord(cfg::kLineFeedDelay));
}

void ClearScreen(Interpreter& in) {
  // The image is blanked first, on every display: without a clear string, the terminal is cleared
  // by sending this blank image.
  for (int row = 0; row < in.term.rows; ++row) {
    for (int column = 0; column < in.term.columns; ++column) {
      PutCell(in, CellAddress(in, row, column), kBlank);
    }
  }
  SetCursorRow(in, 0);
  SetCursorColumn(in, 0);
  if (!in.term.cursorAddressing) {
    PositionCursor(in);  // the PC's BIOS cursor; nothing elsewhere
    return;
  }
  if (StringLength(in, cfg::kClearScreen) != 0) {
    SendTerminalString(in, cfg::kClearScreen);
    BusyWait(in, in.ConfigWord(cfg::kClearDelay));
    PositionCursor(in);
    return;
  }
  // No clear string: blanks are written over the old text from the top left, which moves the
  // terminal's cursor, so it is sent home again afterwards.
  PositionCursor(in);
  SendAllRowsInFull(in);
  PositionCursor(in);
}

void RefreshScreen(Interpreter& in) {
  TerminalState& t = in.term;
  if (!t.cursorAddressing) return;
  SendTerminalString(in, cfg::kCursorOff);
  // PositionCursor works from the cursor bytes, so the real position is parked here while they are
  // set to 0, 0 for the repaint.
  t.savedRow = CursorRow(in);
  t.savedColumn = CursorColumn(in);
  SetCursorRow(in, 0);
  SetCursorColumn(in, 0);
  PositionCursor(in);
  // After a clear, trimmed rows are enough, since the cells left out are already blank. Without a
  // clear string, rows go out in full to cover old text.
  if (StringLength(in, cfg::kClearScreen) != 0) {
    SendTerminalString(in, cfg::kClearScreen);
    BusyWait(in, in.ConfigWord(cfg::kClearDelay));
    PositionCursor(in);
    for (int row = 0; row < t.rows; ++row) {
      // lastTrimmedCount still belongs to the row above here, because SendRowTrimmed for this row
      // runs after the break.
      if (row != 0) RowBreak(in, t.lastTrimmedCount == t.columns);
      SendRowTrimmed(in, RowStart(in, row));
    }
  } else {
    PositionCursor(in);
    SendAllRowsInFull(in);
  }
  SetCursorRow(in, t.savedRow);
  SetCursorColumn(in, t.savedColumn);
  SendTerminalString(in, cfg::kCursorOn);
  PositionCursor(in);
}

void RedrawRow(Interpreter& in) {
  if (!in.term.cursorAddressing) return;
  SendTerminalString(in, cfg::kCursorOff);
  CursorToRowStart(in);
  SendRow(in, RowStart(in, CursorRow(in)));
  SendTerminalString(in, cfg::kCursorOn);
  PositionCursor(in);
}

// Cells right of the last non-blank one are not sent, so old text there stays on the terminal; a
// row that may have become shorter needs RedrawRow.
void RedrawRowTrimmed(Interpreter& in) {
  if (!in.term.cursorAddressing) return;
  SendTerminalString(in, cfg::kCursorOff);
  CursorToRowStart(in);
  SendRowTrimmed(in, RowStart(in, CursorRow(in)));
  SendTerminalString(in, cfg::kCursorOn);
  PositionCursor(in);
}

}  // namespace tarn::console
