// SetUpVideo: the PC screen in a text mode, or no video memory at all.
//
// The PC's video BIOS is emulated by what it leaves in the BIOS data area
// of the emulated memory:
//
//   0449h  current video mode         0463h  CRT controller base port
//   044Ah  columns (word)             0465h  mode-control register value
//   0450h  cursor position of page 0  0466h  colour palette value
//   0460h  cursor shape (end, start)
#include "console/video.h"

namespace tarn::console {

using machine::Interpreter;
using machine::kTerminalPc;

namespace {

constexpr std::uint16_t kBiosVideoMode = 0x49;
constexpr std::uint16_t kBiosColumns = 0x4A;
constexpr std::uint16_t kBiosCursorPosition = 0x50;
constexpr std::uint16_t kBiosCursorShape = 0x60;
constexpr std::uint16_t kBiosCrtBasePort = 0x63;
constexpr std::uint16_t kBiosModeControl = 0x65;
constexpr std::uint16_t kBiosPalette = 0x66;

constexpr std::uint8_t kMonochromeMode = 7;
constexpr std::uint8_t kColourTextMode = 3;

void BiosWord(Interpreter& in, std::uint16_t at, std::uint16_t v) {
  in.memory.Write(platform::kBiosDataSegment, at, static_cast<std::uint8_t>(v));
  in.memory.Write(platform::kBiosDataSegment, static_cast<std::uint16_t>(at + 1),
                  static_cast<std::uint8_t>(v >> 8));
}

// BIOS video function 00h for the 80-column text modes: the data area as
// the BIOS sets it, the screen cleared to blanks in light grey, the cursor
// home with its normal shape.
void SetBiosTextMode(Interpreter& in, std::uint8_t mode) {
  const bool mono = mode == kMonochromeMode;
  in.memory.Write(platform::kBiosDataSegment, kBiosVideoMode, mode);
  BiosWord(in, kBiosColumns, 80);
  BiosWord(in, kBiosCursorPosition, 0);
  BiosWord(in, kBiosCursorShape, mono ? 0x0B0C : 0x0607);
  BiosWord(in, kBiosCrtBasePort, mono ? 0x3B4 : 0x3D4);
  in.memory.Write(platform::kBiosDataSegment, kBiosModeControl, mode == 2 ? 0x2D : 0x29);
  in.memory.Write(platform::kBiosDataSegment, kBiosPalette, 0x30);
  const std::uint16_t segment = mono ? platform::kMonoVideoSegment : platform::kColourVideoSegment;
  for (std::uint16_t cell = 0; cell < 80 * 25 * 2; cell += 2) {
    in.memory.Write(segment, cell, ' ');
    in.memory.Write(segment, static_cast<std::uint16_t>(cell + 1), 0x07);
  }
}

}  // namespace

void SetUpVideo(Interpreter& in) {
  if (in.TerminalType() != kTerminalPc) {
    in.machine.videoSegment = platform::kDataSegment;
    in.machine.colourAdapter = false;
    return;
  }
  const std::uint8_t mode = in.memory.Read(platform::kBiosDataSegment, kBiosVideoMode);
  if (mode == kMonochromeMode) {
    in.machine.videoSegment = platform::kMonoVideoSegment;
    in.machine.colourAdapter = false;
    return;
  }
  if (mode != 2 && mode != kColourTextMode) SetBiosTextMode(in, kColourTextMode);
  in.machine.videoSegment = platform::kColourVideoSegment;
  in.machine.colourAdapter = true;
}

}  // namespace tarn::console
