// The terminal driver: one picture of the screen (a grid of cells in the
// screen image and a cursor) whatever display is attached.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::console {

using machine::Interpreter;

// A display without cursor addressing (other than the PC's) keeps its
// screen image here, in a segment of its own, so that nothing written to
// the image can reach the interpreter's data.
inline constexpr std::uint16_t kScreenImageSegment = 0x9000;
// The largest image: a larger configured screen is cut to fewer rows.
inline constexpr std::uint32_t kLargestImageBytes = 32768;

void TerminalInit(Interpreter& in);
// Position (offset in the image segment) of the cell at (row, column).
std::uint16_t CellAddress(const Interpreter& in, int row, int column);
void PutCell(Interpreter& in, std::uint16_t cell, std::uint8_t c);
std::uint8_t GetCell(const Interpreter& in, std::uint16_t cell);
void MoveCells(Interpreter& in, std::uint16_t from, std::uint16_t to, std::uint32_t bytes);
void TerminalSend(Interpreter& in, std::uint8_t b);
// Sends the TerminalString whose length byte is at config offset `field`.
void SendTerminalString(Interpreter& in, int field);
void BusyWait(Interpreter& in, std::uint16_t count);
void PositionCursor(Interpreter& in);
void ShowCursor(Interpreter& in);
void HideCursor(Interpreter& in);
void ScreenPutChar(Interpreter& in, std::uint8_t c);
void ClearScreen(Interpreter& in);
void RefreshScreen(Interpreter& in);
void RedrawRow(Interpreter& in);
void RedrawRowTrimmed(Interpreter& in);
void SendRow(Interpreter& in, std::uint16_t rowStart);
// Sends the row up to its last non-blank cell; returns (and remembers in
// lastTrimmedCount) the number of cells sent.
std::uint8_t SendRowTrimmed(Interpreter& in, std::uint16_t rowStart);
// Sends one character of the screen image, after highlightOn or
// highlightOff when its bit 7 changes the highlight.
void SendImageChar(Interpreter& in, std::uint8_t c);
// CR, then LF (and the line-feed delay) unless the row just sent by the
// trimmed send filled the row on a terminal that wraps by itself.
void RowBreak(Interpreter& in, bool trimmedFullRow);
// textAttribute normal and the PC cursor shape (EnterReady, STOP).
void SetCursorShape(Interpreter& in);

}  // namespace tarn::console
