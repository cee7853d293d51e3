// Data-file channels: 16 FileChannel records of 179 bytes and the working
// channel, in the data segment (layout drawn in channel_layout.h).
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::files {

using machine::Interpreter;
using platform::Position;

// FILE #n; name [, mode [, status [, record length [, extra]]]]
void FileStatement(Interpreter& in);
// CLOSE #n {, #n}
void CloseStatement(Interpreter& in);
// REWIND #n {, #n}
void RewindStatement(Interpreter& in);
// PRINT #n [, r]; item {, item}   (entered from PRINT at the "#")
void PrintFileStatement(Interpreter& in);
// READ #n [, r]; variable {, variable}   (entered from READ at the "#")
void ReadFileStatement(Interpreter& in);
// PURGE name [, variable]
void PurgeStatement(Interpreter& in);
// EOF(n): the channel's status, 0 when it is not open.
std::uint8_t EofFunction(Interpreter& in, std::uint16_t channel);
// Closes every open channel (writing end marks and padding first).
void CloseAllChannels(Interpreter& in);
// Marks all 16 channel records free.
void MarkAllChannelsFree(Interpreter& in);

}  // namespace tarn::files
