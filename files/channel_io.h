// Byte and record transfer on the working channel.
//
// Reading is lazy: GetByte reads the next block only when it needs a byte
// from it.  A block that is not there ends the data (a sequential channel
// sees 1Ah bytes, a random one 00h bytes), so a foreign file without an end
// mark, or a record that ends with the file, reads to its end without a
// failure; only a host failure is reported.
#pragma once

#include <cstdint>

#include "files/channel_layout.h"
#include "platform/dos_files.h"

namespace tarn::files {

// The disk; error 22 when the interpreter runs without one.
platform::DiskSystem& Disk(Interpreter& in);

// Copies channel n's record into the working channel, and back.
void LoadChannel(Interpreter& in, int n);
void StoreChannel(Interpreter& in, int n);

// Stores b at bufferPosition and advances; a full buffer is written out
// (sequential: DosFailureReport on failure; random: error 28, then the
// following block is read in, error 102).
void PutByte(Interpreter& in, std::uint8_t b);
// The byte at bufferPosition, reading the next block first when the buffer
// is used up (sequential failure: DosFailureReport; random: error 102).
std::uint8_t GetByte(Interpreter& in);
// Reads the block at the FCB's current position with the sequential read
// and sets bufferPosition to 0; false when there is no block there.
bool ReadFirstBlock(Interpreter& in);

// Moves a random channel to record r >= 1 (errors 97, 89, 28, 102).
void PositionRecord(Interpreter& in, std::uint16_t r);
// After writing into a random record: fills its rest with 7Fh and writes
// the block (error 28).
void PadRecord(Interpreter& in);
// After writing a sequential file: the 1Ah end mark and the last block.
void WriteEndMark(Interpreter& in);
// The first PRINT # after FILE: moves to the end of the existing data
// (error 40 when the last block holds no 1Ah).
void MoveToEndOfData(Interpreter& in);

}  // namespace tarn::files
