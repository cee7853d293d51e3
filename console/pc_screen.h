// The PC console (terminal type "C"): the screen image is the PC's video
// memory, the cursor and its shape are kept in the BIOS data area, and the
// colour adapter's status and mode-control ports are honoured as the PC
// requires.  The host shows this screen by repainting the cells that
// changed as ANSI text (RepaintPcScreen).
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::console {

using machine::Interpreter;

// The BIOS data area fields used here (offsets in segment 0040h).
inline constexpr std::uint16_t kBiosVideoMode = 0x49;
inline constexpr std::uint16_t kBiosCursorPosition = 0x50;  // column, then row, of page 0
inline constexpr std::uint16_t kBiosCursorShape = 0x60;     // end line, then start line
inline constexpr std::uint16_t kBiosCrtPort = 0x63;
inline constexpr std::uint16_t kBiosModeControl = 0x65;
inline constexpr std::uint8_t kHiddenCursorLine = 0x20;

std::uint8_t PcVideoMode(const Interpreter& in);
void SetBiosCursor(Interpreter& in, std::uint8_t row, std::uint8_t column);
void SetBiosCursorShape(Interpreter& in, std::uint8_t start, std::uint8_t end);
// Scan lines 6-7, or 11-12 in the monochrome mode 7.
void SetNormalCursorShape(Interpreter& in);
// Waits for the colour adapter's retrace before a video-memory access.
void WaitForRetrace(Interpreter& in);
// Repaints on the host terminal the cells of the PC screen that changed
// since the last repaint, then the cursor.  Cheap when nothing changed.
void RepaintPcScreen(Interpreter& in);
// The host terminal no longer shows what was painted (a child program has
// used it): the next repaint clears it and paints every cell.
void ForgetPaintedScreen(Interpreter& in);

}  // namespace tarn::console
