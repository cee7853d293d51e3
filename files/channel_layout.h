// The FileChannel record: 179 bytes in the data image, 16 of them at
// machine::kChannelTable (channels 1..16) and one more, the working
// channel, at machine::kWorkingChannel.
//
//   offset  size  field
//   0       36    the DOS file control block (platform/dos_files.h):
//   0       1       drive (FFh: the channel is free)
//   1       8       name, blank-padded, upper case
//   9       3       extension
//   12      2       current block
//   14      2       record size (128)
//   16      4       file size
//   20      4       date and time
//   24      8       reserved for the disk (its handle of the open file)
//   32      1       current record
//   33      3       random record (the block number on a random channel)
//   36      1     accessMode: 1 read only, 2 write only, 3 read and write
//                 (the fourth byte of DOS's random-record field, which DOS
//                 leaves alone while the record size is 128)
//   37      1     channelStatus: 1 just opened, 2 reading, 3 writing,
//                 4 rewound, 6 end of file met; +32 when the last statement
//                 on the channel named a record number
//   38      1     "R" on a random channel (not read anywhere)
//   39      2     recordLength: bytes in a random record, 0 when sequential
//   41      2     recordRemaining: bytes left in the current random record
//   43      3     cleared on open, not otherwise used
//   46      2     pendingRecord: the record named by the PRINT # or READ #
//                 being run; 0 once the channel is positioned there
//   48      1     channel number (FFh once closed)
//   49      128   blockBuffer: the file block in use
//   177     1     bufferPosition: index of the next byte of blockBuffer
//                 (128: used up)
//   178     1     fileKind: "S" sequential, "R" random
//
// Every channel operation copies the channel's record into the working
// channel, works there (the disk is given the working record's FCB and its
// blockBuffer), and copies it back when the item or statement is done.
#pragma once

#include <cstdint>

#include "machine/data_layout.h"
#include "machine/interpreter.h"
#include "platform/dos_files.h"

namespace tarn::files {

using machine::Interpreter;
using platform::Position;

namespace field {
inline constexpr int kDrive = 0;
inline constexpr int kName = 1;
inline constexpr int kExtension = 9;
inline constexpr int kCurrentBlock = 12;
inline constexpr int kCurrentRecord = 32;
inline constexpr int kRandomRecord = 33;
inline constexpr int kAccessMode = 36;
inline constexpr int kStatus = 37;
inline constexpr int kRandomMark = 38;
inline constexpr int kRecordLength = 39;
inline constexpr int kRecordRemaining = 41;
inline constexpr int kUnused = 43;
inline constexpr int kPendingRecord = 46;
inline constexpr int kChannelNumber = 48;
inline constexpr int kBlockBuffer = 49;
inline constexpr int kBufferPosition = 177;
inline constexpr int kFileKind = 178;
}  // namespace field
static_assert(field::kAccessMode == platform::fcb::kBytes);
static_assert(field::kFileKind + 1 == machine::kChannelRecordBytes);

inline constexpr int kChannels = 16;          // records 1..16
inline constexpr int kOpenableChannels = 15;  // FILE opens 1..15
inline constexpr std::uint8_t kFree = 0xFF;
inline constexpr int kBlockBytes = platform::kRecordBytes;

namespace access {
inline constexpr std::uint8_t kRead = 1, kWrite = 2, kReadWrite = 3;
}
namespace status {
inline constexpr std::uint8_t kOpened = 1, kReading = 2, kWriting = 3, kRewound = 4;
inline constexpr std::uint8_t kEndOfFile = 6;
inline constexpr std::uint8_t kRecordNamed = 32;
}  // namespace status
inline constexpr std::uint8_t kSequential = 'S';
inline constexpr std::uint8_t kRandom = 'R';

// Bytes of the file format.
inline constexpr std::uint8_t kEndOfData = 0x1A;
inline constexpr std::uint8_t kPadding = 0x7F;
inline constexpr std::uint8_t kCR = 0x0D;
inline constexpr std::uint8_t kLF = 0x0A;

// The record of channel n (1..16).
constexpr Position ChannelRecord(int n) {
  return static_cast<Position>(machine::kChannelTable + (n - 1) * machine::kChannelRecordBytes);
}

// Fields of the working channel.
inline Position Working(int offset) {
  return static_cast<Position>(machine::kWorkingChannel + offset);
}
inline std::uint8_t WorkingByte(const Interpreter& in, int offset) {
  return in.image.Byte(Working(offset));
}
inline void SetWorkingByte(Interpreter& in, int offset, std::uint8_t v) {
  in.image.SetByte(Working(offset), v);
}
inline std::uint16_t WorkingWord(const Interpreter& in, int offset) {
  return in.image.Word(Working(offset));
}
inline void SetWorkingWord(Interpreter& in, int offset, std::uint16_t v) {
  in.image.SetWord(Working(offset), v);
}
inline platform::Fcb WorkingFcb(Interpreter& in) {
  return platform::Fcb(in.image.At(machine::kWorkingChannel), platform::fcb::kBytes);
}
inline platform::RecordBuffer WorkingBuffer(Interpreter& in) {
  return platform::RecordBuffer(in.image.At(Working(field::kBlockBuffer)), kBlockBytes);
}
inline bool IsRandom(const Interpreter& in) {
  return WorkingByte(in, field::kFileKind) == kRandom;
}
// channelStatus without the record-named mark.
inline std::uint8_t BaseStatus(const Interpreter& in) {
  return WorkingByte(in, field::kStatus) & static_cast<std::uint8_t>(~status::kRecordNamed);
}

}  // namespace tarn::files
