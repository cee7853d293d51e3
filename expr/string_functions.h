// The string-valued functions CHR, STR, INFO and INPUT( ).  Each is entered
// with the TextPointer on its token, pushes its characters on the
// ControlStack and returns their count.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"
#include "platform/host.h"

namespace tarn::expr {

using machine::Interpreter;

// Pushes `length` characters, chars[0] at the highest address.
void PushStringChars(Interpreter& in, const std::uint8_t* chars, std::uint16_t length);

// CHR(n): the character n mod 256.
std::uint16_t ChrOperand(Interpreter& in);
// STR(x): x under the current print format; free format without its
// leading blanks.
std::uint16_t StrOperand(Interpreter& in);
// INFO(0): the last error report; INFO(1) "MM/DD/YY"; INFO(2) "HH:MM:SS.hh";
// error 104 for other arguments.
std::uint16_t InfoOperand(Interpreter& in);
// INPUT(x): the key typed, or nothing; never waits.
std::uint16_t InputOperand(Interpreter& in);

// The texts of INFO(1) and INFO(2) for a given clock reading (8 and 11
// characters, not terminated).
void FormatInfoDate(const platform::DateTime& t, char (&out)[8]);
void FormatInfoTime(const platform::DateTime& t, char (&out)[11]);

}  // namespace tarn::expr
