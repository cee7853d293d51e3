// Moving the cursor: the BIOS cursor on the PC, the assembled sequence on a
// cursor-addressed terminal, nothing on a display without cursor addressing.
//
//   type          coordinates sent for (row, column)
//   "@", "X"      decimal, 1-based: (0, 0) as 01 and 01
//   "J"           decimal, 0-based: (0, 0) as 00 and 00
//   any other     raw bytes: row + rowOffset, column + columnOffset (mod 256)
//
// Decimal coordinates are two digits, as the sequence was assembled; one of
// 100 or more is sent with three digits, by the same parts, so that a
// screen wider than 99 columns is still addressed right.

#include "console/pc_screen.h"
#include "console/terminal.h"
#include "console/terminal_detail.h"

namespace tarn::console {

using platform::Position;

using machine::TerminalState;

using namespace detail;

namespace {

// The decimal form with a coordinate of three digits: the prefix, the
// first coordinate, the separator, the second, the terminator.
void SendWideDecimal(Interpreter& in, int first, int second) {
  const TerminalState& t = in.term;
  for (Position p = static_cast<Position>(t.sequencePosition + 1);
       p < t.rowBytePosition && p < t.columnBytePosition; ++p) {
    TerminalSend(in, in.image.Byte(p));
  }
  const Position firstAt =
      t.rowBytePosition < t.columnBytePosition ? t.rowBytePosition : t.columnBytePosition;
  auto sendNumber = [&](int n) {
    if (n >= 100) TerminalSend(in, static_cast<std::uint8_t>('0' + n / 100));
    TerminalSend(in, static_cast<std::uint8_t>('0' + n / 10 % 10));
    TerminalSend(in, static_cast<std::uint8_t>('0' + n % 10));
  };
  sendNumber(first);
  TerminalSend(in, in.image.Byte(static_cast<Position>(firstAt + 2)));
  sendNumber(second);
  TerminalSend(in, in.image.Byte(static_cast<Position>(firstAt + 5)));
  BusyWait(in, in.ConfigWord(cfg::kControlDelay));
}

void PutDigits(Interpreter& in, Position at, int n) {
  in.image.SetByte(at, static_cast<std::uint8_t>('0' + n / 10));
  in.image.SetByte(static_cast<Position>(at + 1), static_cast<std::uint8_t>('0' + n % 10));
}

}  // namespace

void PositionCursor(Interpreter& in) {
  const std::uint8_t row = CursorRow(in), column = CursorColumn(in);
  if (IsPc(in)) {
    SetBiosCursor(in, row, column);
    return;
  }
  const TerminalState& t = in.term;
  if (!t.cursorAddressing) return;
  const std::uint8_t type = in.TerminalType();
  if (type == '@' || type == 'X' || type == 'J') {
    const int base = type == 'J' ? 0 : 1;
    const int r = row + base, c = column + base;
    if (r >= 100 || c >= 100) {
      const bool rowFirst = t.rowBytePosition < t.columnBytePosition;
      SendWideDecimal(in, rowFirst ? r : c, rowFirst ? c : r);
      return;
    }
    PutDigits(in, t.rowBytePosition, r);
    PutDigits(in, t.columnBytePosition, c);
  } else {
    in.image.SetByte(t.rowBytePosition,
                     static_cast<std::uint8_t>(row + in.ConfigByte(cfg::kRowOffset)));
    in.image.SetByte(t.columnBytePosition,
                     static_cast<std::uint8_t>(column + in.ConfigByte(cfg::kColumnOffset)));
  }
  SendTerminalString(in, cfg::kCursorPrefix);
}

}  // namespace tarn::console
