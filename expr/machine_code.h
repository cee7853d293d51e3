// CALL: machine code run on the emulated CPU, with this machine's BIOS and
// DOS services served by the interpreter's own devices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/interpreter.h"
#include "platform/cpu.h"

namespace tarn::expr {

using machine::Interpreter;

// Instructions a CALL may run when standard input is not a terminal and no
// --call-limit was given: nobody can press Ctrl-C there.
inline constexpr std::uint64_t kPipedCallLimit = 200'000'000;
// Instructions between two looks at the keyboard.
inline constexpr std::uint64_t kSliceInstructions = 1'000'000;

// Runs the routine at segment:0000 with DX and BX given and returns the BX
// it leaves.  Anything the routine does that this machine cannot go on with
// raises error 22 after one line on standard error.
std::uint16_t CallMachineCode(Interpreter& in, std::uint16_t segment, std::uint16_t dx,
                              std::uint16_t bx);

// The one line on standard error (cause and the CS:IP it happened at),
// then error 22.
[[noreturn]] void FailCall(Interpreter& in, std::uint16_t cs, std::uint16_t ip,
                           std::string_view cause);

// "INT 21h function 4Ch", or "INT 33h" for a function < 0.
std::string ServiceName(std::uint8_t vector, int function);

// The services of INT n; each fails the call for a function it does not serve.
void ServeBios(Interpreter& in, platform::Cpu& cpu, const platform::CpuEvent& e);
void ServeDos(Interpreter& in, platform::Cpu& cpu, const platform::CpuEvent& e);

void ServeVideo(Interpreter& in, platform::CpuRegisters& r, const platform::CpuEvent& e);

// The byte halves of a register.
inline std::uint8_t High(std::uint16_t w) {
  return static_cast<std::uint8_t>(w >> 8);
}
inline std::uint8_t Low(std::uint16_t w) {
  return static_cast<std::uint8_t>(w);
}
inline void SetHigh(std::uint16_t& w, std::uint8_t v) {
  w = static_cast<std::uint16_t>((w & 0x00FF) | v << 8);
}
inline void SetLow(std::uint16_t& w, std::uint8_t v) {
  w = static_cast<std::uint16_t>((w & 0xFF00) | v);
}

// The BIOS teletype on the emulated video memory (INT 10h/0Eh; DOS output
// on the PC console).
void Teletype(Interpreter& in, std::uint8_t c);
// The BIOS tick count at 0040:006C from the clock device.
void UpdateBiosTicks(Interpreter& in);

}  // namespace tarn::expr
