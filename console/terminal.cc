// The terminal driver's set-up, the screen image and what is sent.
//
// Three displays, chosen by the configuration:
//
//   display                   chosen by                 screen image
//   PC screen                 terminalType "C"          video memory (videoSegment,
//                                                       offset screenAddress)
//   cursor-addressed terminal cursorPrefix not empty    just above memoryLimit in the
//                                                       data segment
//   display without cursor    cursorPrefix empty        a segment of its own
//   addressing                                          (kScreenImageSegment)
//
// A cell is two bytes, the character and its attribute.  On a terminal only
// the character matters and its bit 7 marks a highlighted cell.
//
// The cursor-addressing sequence is assembled once, in place, from the
// configured parts, over the cursorPrefix field (offset 34 on):
//
//   raw coordinates:     len prefix... C1 middle... C2 suffix...
//   decimal ("@" "X" "J"): len prefix... d d middle d d suffix
//
// C1 carries the row and C2 the column, the other way round when
// columnFirst is set (for the decimal types too).  The longest raw form
// takes 19 bytes and ends before rowOffset (53), which stays readable.
#include "console/terminal.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/pc_screen.h"
#include "console/terminal_detail.h"
#include "console/terminal_window.h"

namespace tarn::console {

using platform::Position;

using machine::TerminalState;

using namespace detail;

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kNormalAttribute = 7;

bool IsDecimalType(std::uint8_t type) {
  return type == '@' || type == 'X' || type == 'J';
}

void AssembleCursorSequence(Interpreter& in) {
  TerminalState& t = in.term;
  const int prefixLength = std::min<int>(in.ConfigByte(cfg::kCursorPrefix), 8);
  const int middleLength = std::min<int>(in.ConfigByte(cfg::kCursorMiddle), 4);
  const int suffixLength = std::min<int>(in.ConfigByte(cfg::kCursorSuffix), 4);
  std::array<std::uint8_t, 4> middle{}, suffix{};
  for (int i = 0; i < 4; ++i) {
    middle[static_cast<std::size_t>(i)] = in.ConfigByte(cfg::kCursorMiddle + 1 + i);
    suffix[static_cast<std::size_t>(i)] = in.ConfigByte(cfg::kCursorSuffix + 1 + i);
  }
  const bool columnFirst = in.ConfigByte(cfg::kColumnFirst) != 0;
  int at = cfg::kCursorPrefix + 1 + prefixLength;
  int first = 0, second = 0;
  if (IsDecimalType(in.TerminalType())) {
    // Two digits, the separator, two digits, the terminator.
    first = at;
    in.SetConfigByte(at + 2, middle[0]);
    second = at + 3;
    in.SetConfigByte(at + 5, suffix[0]);
    at += 6;
  } else {
    first = at++;
    for (int i = 0; i < middleLength; ++i)
      in.SetConfigByte(at++, middle[static_cast<std::size_t>(i)]);
    second = at++;
    for (int i = 0; i < suffixLength; ++i)
      in.SetConfigByte(at++, suffix[static_cast<std::size_t>(i)]);
  }
  in.SetConfigByte(cfg::kCursorPrefix, static_cast<std::uint8_t>(at - cfg::kCursorPrefix - 1));
  t.sequencePosition = in.ConfigPosition(cfg::kCursorPrefix);
  t.rowBytePosition = in.ConfigPosition(columnFirst ? second : first);
  t.columnBytePosition = in.ConfigPosition(columnFirst ? first : second);
}

void BlankImage(Interpreter& in) {
  for (std::uint32_t c = 0; c < ImageBytes(in); c += 2) {
    PutCell(in, static_cast<std::uint16_t>(in.term.imageStart + c), kBlank);
  }
}

bool InImage(const Interpreter& in, std::uint32_t cell) {
  return cell >= in.term.imageStart && cell <= in.term.lastCell;
}

}  // namespace

void TerminalInit(Interpreter& in) {
  TerminalState& t = in.term;
  // Working copies of the screen size.  A screen that would not fit the
  // image keeps its width and loses rows.
  t.columns = std::max<std::uint8_t>(in.ConfigByte(cfg::kScreenColumns), 1);
  t.rows = std::max<std::uint8_t>(in.ConfigByte(cfg::kScreenRows), 1);
  const std::uint32_t rowsThatFit = kLargestImageBytes / RowBytes(in);
  if (t.rows > rowsThatFit) t.rows = static_cast<std::uint8_t>(rowsThatFit);
  const bool pc = IsPc(in);
  t.cursorAddressing = !pc && in.ConfigByte(cfg::kCursorPrefix) != 0;
  if (t.cursorAddressing && t.sequencePosition == 0) AssembleCursorSequence(in);

  const std::uint32_t size = ImageBytes(in);
  if (pc) {
    t.imageSegment = in.machine.videoSegment;
    t.imageStart = in.ConfigWord(cfg::kScreenAddress);
    if (t.imageStart + size > platform::kSegmentBytes) {
      t.imageStart = static_cast<std::uint16_t>(platform::kSegmentBytes - size);
    }
  } else if (!t.cursorAddressing) {
    t.imageSegment = kScreenImageSegment;
    t.imageStart = 0;
  } else {
    // The image sits just above memoryLimit.  The ControlStack's bottom
    // marker (the 0 byte at memoryTop) stays below the image: memoryTop is
    // memoryLimit, never the image's first cell, which every cell write
    // would otherwise overwrite.
    t.imageSegment = platform::kDataSegment;
    in.machine.memoryLimit = static_cast<Position>(in.machine.memoryLimit - size);
    t.imageStart = static_cast<std::uint16_t>(in.machine.memoryLimit + 1);
    in.machine.memoryTop = in.machine.memoryLimit;
  }
  t.lastCell = static_cast<std::uint16_t>(t.imageStart + size - 2);
  const std::uint8_t attribute = t.textAttribute;
  t.textAttribute = kNormalAttribute;
  BlankImage(in);
  t.textAttribute = attribute;
  // The image keeps the room of this size; the host's window may show less.
  t.fullRows = t.rows;
  t.fullColumns = t.columns;
  FitWindow(in);
  ApplyWindowSize(in);

  in.devices.console->SelectPcKeys(pc);
  t.paintedCells.clear();
  t.pcScreenDirty = true;
  t.highlightActive = false;
  SendTerminalString(in, cfg::kHighlightOff);
  SendTerminalString(in, cfg::kCursorOn);
}

std::uint16_t CellAddress(const Interpreter& in, int row, int column) {
  return static_cast<std::uint16_t>(in.term.imageStart + 2 * (row * in.term.columns + column));
}

// A cell outside the image (a cursor moved off the screen) is neither
// written nor read: it would be the interpreter's own data.
void PutCell(Interpreter& in, std::uint16_t cell, std::uint8_t c) {
  if (!InImage(in, cell)) return;
  if (IsPc(in)) {
    WaitForRetrace(in);
    in.term.pcScreenDirty = true;
  }
  in.memory.Write(in.term.imageSegment, cell, c);
  in.memory.Write(in.term.imageSegment, static_cast<std::uint16_t>(cell + 1),
                  in.term.textAttribute);
}

std::uint8_t GetCell(const Interpreter& in, std::uint16_t cell) {
  if (!InImage(in, cell)) return kBlank;
  return in.memory.Read(in.term.imageSegment, cell);
}

// The PC's colour adapter shows snow when video memory is moved while it
// displays, so the display is switched off for the move.
void MoveCells(Interpreter& in, std::uint16_t from, std::uint16_t to, std::uint32_t bytes) {
  const std::uint32_t end = in.term.lastCell + 2u;
  if (!InImage(in, from) || !InImage(in, to)) return;
  bytes = std::min({bytes, end - from, end - to});
  const std::uint8_t mode = PcVideoMode(in);
  constexpr std::uint16_t kStatusPort = 0x3DA, kModeControlPort = 0x3D8;
  if (mode == 2 || mode == 3) {
    for (int tries = 0; tries < 1000 && (in.ports.In(kStatusPort) & 8) == 0; ++tries) {
    }
    in.ports.Out(kModeControlPort, 0x25);
  }
  std::uint8_t* base = in.memory.SegmentBase(in.term.imageSegment);
  std::memmove(base + to, base + from, bytes);
  if (mode != 7) {
    in.ports.Out(kModeControlPort, in.memory.Read(platform::kBiosDataSegment, kBiosModeControl));
  }
  if (IsPc(in)) in.term.pcScreenDirty = true;
}

void TerminalSend(Interpreter& in, std::uint8_t b) {
  if (!in.term.cursorAddressing) return;
  if (in.ConfigByte(cfg::kEightBitOutput) == 0) b &= 0x7F;
  in.devices.console->Write(b);
}

// A TerminalString holds at most 6 bytes; the assembled cursor sequence
// in the cursorPrefix field is longer.
void SendTerminalString(Interpreter& in, int field) {
  int length = StringLength(in, field);
  if (field != cfg::kCursorPrefix) length = std::min(length, cfg::kTerminalStringBytes - 1);
  for (int i = 1; i <= length; ++i) TerminalSend(in, in.ConfigByte(field + i));
  BusyWait(in, in.ConfigWord(cfg::kControlDelay));
}

// The configured delays pace slow serial terminals, which the host's
// terminal does not need: a count costs nothing here.
void BusyWait(Interpreter&, std::uint16_t) {}

void ShowCursor(Interpreter& in) {
  SendTerminalString(in, cfg::kCursorOn);
  if (IsPc(in)) SetNormalCursorShape(in);
}

void HideCursor(Interpreter& in) {
  SendTerminalString(in, cfg::kCursorOff);
  if (IsPc(in)) SetBiosCursorShape(in, kHiddenCursorLine, kHiddenCursorLine);
}

void SetCursorShape(Interpreter& in) {
  in.term.textAttribute = kNormalAttribute;
  if (IsPc(in)) SetNormalCursorShape(in);
}

}  // namespace tarn::console
