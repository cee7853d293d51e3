// Shows the PC screen on the host terminal.  The interpreter writes the PC
// screen into video memory as the PC does; here the cells that changed
// since the last repaint go to the host as ANSI text: cursor moves, the
// colours of the PC attribute, and the code page 437 glyph of each
// character in UTF-8.  Then the host's cursor goes where the BIOS cursor
// is, shown or hidden as its shape says.
//
//   PC attribute bits   7 blink   6-4 background   3 bright   2-0 foreground
//   PC colour order     black blue green cyan red magenta brown grey
#include <algorithm>
#include <array>
#include <string>

#include "console/pc_screen.h"
#include "console/terminal.h"
#include "platform/code_page.h"

namespace tarn::console {

using machine::TerminalState;

namespace {

constexpr std::array<char, 8> kAnsiColour = {'0', '4', '2', '6', '1', '5', '3', '7'};

void AppendNumber(std::string& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

void AppendMove(std::string& out, int row, int column) {
  out += "\x1b[";
  AppendNumber(out, row + 1);
  out += ';';
  AppendNumber(out, column + 1);
  out += 'H';
}

void AppendAttribute(std::string& out, std::uint8_t a) {
  out += "\x1b[0;";
  out += (a & 8) != 0 ? '9' : '3';
  out += kAnsiColour[a & 7];
  out += ";4";
  out += kAnsiColour[(a >> 4) & 7];
  if ((a & 0x80) != 0) out += ";5";
  out += 'm';
}

void AppendGlyph(std::string& out, std::uint8_t c) {
  std::array<char, 4> utf8;
  const int n = platform::EncodeUtf8(platform::Cp437Glyph(c), utf8.data());
  out.append(utf8.data(), static_cast<std::size_t>(n));
}

}  // namespace

void RepaintPcScreen(Interpreter& in) {
  TerminalState& t = in.term;
  if (in.devices.console == nullptr) return;
  const int rows = t.rows, columns = t.columns;
  const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  std::string& out = t.paintBuffer;
  out.clear();
  if (t.paintedCells.size() != 2 * cells) {
    // First repaint: on the alternate screen, so that the user's screen
    // comes back at the end, cleared and every cell painted.
    in.devices.console->UseAlternateScreen(true);
    t.paintedCells.assign(2 * cells, 0);
    t.paintedCursor = -1;
    t.paintedAttribute = -1;
    out += "\x1b[0m\x1b[H\x1b[2J";
    t.pcScreenDirty = true;
    for (std::size_t i = 1; i < t.paintedCells.size(); i += 2) t.paintedCells[i] = 0xFF;
  }
  // A window smaller than the screen shows its top left part; what lies
  // outside is never sent, where the terminal would pile it on its edge.
  const int shownRows = t.windowRows > 0 ? std::min(rows, t.windowRows) : rows;
  const int shownColumns = t.windowColumns > 0 ? std::min(columns, t.windowColumns) : columns;
  if (t.pcScreenDirty) {
    int hostCursor = -1;  // where the host's cursor is after what was sent
    for (int row = 0; row < shownRows; ++row) {
      for (int column = 0; column < shownColumns; ++column) {
        const std::uint16_t cell = CellAddress(in, row, column);
        const std::uint8_t c = in.memory.Read(t.imageSegment, cell);
        const std::uint8_t a = in.memory.Read(t.imageSegment, static_cast<std::uint16_t>(cell + 1));
        const std::size_t i = 2 * (static_cast<std::size_t>(row) * columns + column);
        if (t.paintedCells[i] == c && t.paintedCells[i + 1] == a) continue;
        const int here = row * columns + column;
        if (hostCursor != here) AppendMove(out, row, column);
        if (a != t.paintedAttribute) AppendAttribute(out, a);
        t.paintedAttribute = a;
        AppendGlyph(out, c);
        t.paintedCells[i] = c;
        t.paintedCells[i + 1] = a;
        // After the last column the host's cursor waits to wrap: unknown.
        hostCursor = column + 1 < shownColumns ? here + 1 : -1;
        t.paintedCursor = -1;
      }
    }
    t.pcScreenDirty = false;
  }
  const std::uint8_t column = in.memory.Read(platform::kBiosDataSegment, kBiosCursorPosition);
  const std::uint8_t row = in.memory.Read(platform::kBiosDataSegment, kBiosCursorPosition + 1);
  const int cursor = row * 256 + column;
  if (cursor != t.paintedCursor) {
    AppendMove(out, row, column);
    t.paintedCursor = cursor;
  }
  const bool visible =
      in.memory.Read(platform::kBiosDataSegment, kBiosCursorShape + 1) != kHiddenCursorLine;
  if (visible != t.paintedCursorVisible) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    t.paintedCursorVisible = visible;
  }
  if (!out.empty()) in.devices.console->WriteUntranslated(out);
}

void ForgetPaintedScreen(Interpreter& in) {
  in.term.paintedCells.clear();
}

}  // namespace tarn::console
