// From process entry to the ready state.
//
// ColdStart runs once: it copies the program segment prefix, sizes memory,
// finds the command processor, sets up the PC screen, starts the terminal
// driver, refuses to go on without a configuration, shows the banner and
// the free memory, and then runs the program named on the command line or
// enters the ready state.  Whatever it ends with is a ControlTransfer to
// the top-level driver (startup/driver.h) or a LeaveProcess.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/interpreter.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;
using machine::kLineRecord;

// Memory start-up needs above the start of the program area.
inline constexpr std::uint32_t kMinimumMemoryAbove = 5999;
// The command processor when COMSPEC does not name one.
inline constexpr std::string_view kDefaultCommandProcessor = "/bin/sh";

[[noreturn]] void ColdStart(Interpreter& in);

// The steps of ColdStart, in order.
void CopyProgramPrefix(Interpreter& in);
// memorySize from the prefix's top of memory (or the --memory option); on
// too little memory message 56 through DOS string output, then leaves.
void SizeMemory(Interpreter& in);
// Message 56 through DOS string output, then leaves.
[[noreturn]] void RefuseForMemory(Interpreter& in);
// Room the program store keeps free below memoryTop.
inline constexpr std::uint32_t kProgramHeadroom = 302;
// After the terminal driver has reserved the shadow screen below
// memoryLimit: a screen image larger than the memory above the program
// area (which would wrap round the segment and overlay the interpreter's
// own tables) is refused as too little memory.
void CheckScreenReservation(Interpreter& in);
// commandProcessorPath: COMSPEC when it fits the 130-byte buffer with its
// zero byte, else the default.
void FindCommandProcessor(Interpreter& in);
// The same, from an environment given as "NAME=value" strings.
void FindCommandProcessorIn(Interpreter& in, const char* const* environment);
// The print zone, memory bounds, terminal driver, print format, print
// width and output device (steps 6 to 9).
void SetUpConsole(Interpreter& in);
// The print format back to free format, printWidth from the screen, the
// console as the output device.
void ResetOutput(Interpreter& in);
// terminalType 0: the two lines naming CONFIG, then leaves.
void RefuseUnconfigured(Interpreter& in);
void ShowBanner(Interpreter& in);
// Message 51 with the free byte count, the first time only.
void ShowFreeMemory(Interpreter& in);
// Whether a program was named on the command line (the prefix's first
// file control block has a name).
bool ProgramNamed(const Interpreter& in);
// Data position of the name StartCommandLineProgram gives XEQ: the token
// area of LineRecord.
inline constexpr Position kXeqText = kLineRecord + 3;
// Writes that name: "d:" when a drive was named, the eight name characters
// as DOS parsed them (trailing blanks included; no extension), CR.
void BuildXeqText(Interpreter& in);
// Runs the named program through XEQ, or enters the ready state.
[[noreturn]] void StartCommandLineProgram(Interpreter& in);

}  // namespace tarn::startup
