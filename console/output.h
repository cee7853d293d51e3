// Character output: every character the interpreter prints goes through
// PutChar or PutEscapedChar, which keep outputColumn.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/interpreter.h"

namespace tarn::console {

using machine::Interpreter;

// Lowest level: the current device (the printer while printerOutput is set,
// the PC screen on type "C", else the console).  outputColumn is not touched.
void DeviceOut(Interpreter& in, std::uint8_t c);
// DeviceOut, then the column: 0 after CR, +1 for codes 20h and above.
void PutChar(Interpreter& in, std::uint8_t c);
// The backslash escape: "\G" prints BEL, "\\" one backslash.
void PutEscapedChar(Interpreter& in, std::uint8_t c);
void NewLine(Interpreter& in);
void NewLineIfNeeded(Interpreter& in);
// PutChar of each character (the interpreter's own fixed texts).
void PutText(Interpreter& in, std::string_view text);
// Prints message n up to its closing quote; nothing when it has no text.
void PrintMessage(Interpreter& in, int n);
// Data position of the text of message n (0 = none).
platform::Position MessageText(const Interpreter& in, int n);
// Flushes buffered console output to the host.
void FlushOutput(Interpreter& in);

// Prints the text at data position p up to a double quote (not printed); a
// CR first: error 42.
void PrintQuoted(Interpreter& in, platform::Position p);
// Prints the text at p up to a CR (not printed).
void PrintToCR(Interpreter& in, platform::Position p);

}  // namespace tarn::console
