/*
 * Moves bytes between the working channel's 128-byte block buffer and the disk, keeping the buffer
 * position, record counters and FCB block numbers in step. A statement brings a channel in with
 * LoadChannel, works on that copy, and must use StoreChannel to keep the changes. PutByte and
 * GetByte touch the disk just at block boundaries; record positioning, padding and end marks are
 * built on them or on the block helpers. On a random channel the FCB's random-record field names
 * the block being worked on, while a sequential channel leaves stepping to the disk's sequential
 * calls.
 */
#include "files/channel_io.h"

#include <algorithm>

#include "exec/error_report.h"
#include "machine/raise_error.h"

namespace tarn::files {

namespace {

using machine::RaiseError;
namespace err = machine::err;
namespace dos = platform::dos;

// Offsets from 8388608 on are refused, so block numbers stay within 0..65535.
inline constexpr std::uint32_t kLargestRecordOffset = 1u << 23;  // 65536 blocks

std::uint8_t BufferPosition(const Interpreter& in) {
  return WorkingByte(in, field::kBufferPosition);
}
void SetBufferPosition(Interpreter& in, int p) {
  SetWorkingByte(in, field::kBufferPosition, static_cast<std::uint8_t>(p));
}

// A block past the end counts as delivered: callers pass the result to Complete, which supplies
// the bytes, instead of reporting a failure.
bool Delivered(std::uint8_t result) {
  return result == dos::kOk || result == dos::kPartialRecord || result == dos::kNoData;
}

// A block as read: a partial last block is completed with 1Ah from the
// file's length on; a block that is not there is `missing` throughout.
void Complete(Interpreter& in, std::uint8_t result, std::uint8_t missing) {
  const platform::RecordBuffer buffer = WorkingBuffer(in);
  if (result == dos::kPartialRecord) {
    // For a 300-byte file, 300 % 128 = 44, so bytes 44..127 become 1Ah.
    const std::uint32_t used = platform::FileSizeField(WorkingFcb(in)) % kBlockBytes;
    std::fill(buffer.begin() + used, buffer.end(), kEndOfData);
  } else if (result == dos::kNoData) {
    std::fill(buffer.begin(), buffer.end(), missing);
  }
}

void AdvanceRandomRecord(Interpreter& in) {
  // The Fcb is a view onto the working record's bytes, so setting a field through this local
  // changes the channel itself.
  const platform::Fcb f = WorkingFcb(in);
  platform::SetRandomRecordField(f, platform::RandomRecord(f) + 1);
}

void RandomWriteBlock(Interpreter& in) {
  if (Disk(in).RandomWrite(WorkingFcb(in), WorkingBuffer(in)) != dos::kOk) {
    RaiseError(err::kRandomWrite);
  }
}

void SequentialWriteBlock(Interpreter& in) {
  const std::uint8_t result = Disk(in).SequentialWrite(WorkingFcb(in), WorkingBuffer(in));
  if (result != dos::kOk) exec::DosFailureReport(in, result);
}

// The block after the one in the buffer, for reading.
void ReadNextBlock(Interpreter& in) {
  if (IsRandom(in)) {
    // The field still names the block in the buffer, so it must step on before the read; otherwise
    // the same block would come back.
    AdvanceRandomRecord(in);
    const std::uint8_t result = Disk(in).RandomRead(WorkingFcb(in), WorkingBuffer(in));
    if (!Delivered(result)) RaiseError(err::kRandomRead);
    Complete(in, result, 0x00);
  } else {
    const std::uint8_t result = Disk(in).SequentialRead(WorkingFcb(in), WorkingBuffer(in));
    if (!Delivered(result)) exec::DosFailureReport(in, result);
    Complete(in, result, kEndOfData);
  }
  SetBufferPosition(in, 0);
}

}  // namespace

platform::DiskSystem& Disk(Interpreter& in) {
  if (in.devices.disk == nullptr) RaiseError(err::kNotAvailable);
  return *in.devices.disk;
}

void LoadChannel(Interpreter& in, int n) {
  // The destination comes first in Move, here the working channel.
  in.image.Move(machine::kWorkingChannel, ChannelRecord(n), machine::kChannelRecordBytes);
}

void StoreChannel(Interpreter& in, int n) {
  in.image.Move(ChannelRecord(n), machine::kWorkingChannel, machine::kChannelRecordBytes);
}

void PutByte(Interpreter& in, std::uint8_t b) {
  int p = BufferPosition(in);
  if (p >= kBlockBytes) {
    // Only after reading to the end of a block; the next one is written.
    if (IsRandom(in)) ReadNextBlock(in);
    p = 0;
  }
  WorkingBuffer(in)[static_cast<std::size_t>(p)] = b;
  if (++p == kBlockBytes) {
    if (IsRandom(in)) {
      RandomWriteBlock(in);
      // The following block is read in because it may hold data of later records, which must
      // survive when the block is written back after only some of its bytes change.
      AdvanceRandomRecord(in);
      const std::uint8_t result = Disk(in).RandomRead(WorkingFcb(in), WorkingBuffer(in));
      if (!Delivered(result)) RaiseError(err::kRandomRead);
      if (result == dos::kNoData) Complete(in, result, 0x00);
    } else {
      SequentialWriteBlock(in);
    }
    p = 0;
  }
  SetBufferPosition(in, p);
}

std::uint8_t GetByte(Interpreter& in) {
  int p = BufferPosition(in);
  if (p >= kBlockBytes) {
    ReadNextBlock(in);
    p = 0;
  }
  const std::uint8_t b = WorkingBuffer(in)[static_cast<std::size_t>(p)];
  // After byte 127 the position is left at 128, and the next block is fetched only if another byte
  // is asked for.
  SetBufferPosition(in, p + 1);
  return b;
}

bool ReadFirstBlock(Interpreter& in) {
  const std::uint8_t result = Disk(in).SequentialRead(WorkingFcb(in), WorkingBuffer(in));
  if (!Delivered(result)) exec::DosFailureReport(in, result);
  Complete(in, result, kEndOfData);
  SetBufferPosition(in, 0);
  return result != dos::kNoData;
}

void PositionRecord(Interpreter& in, std::uint16_t r) {
  if (!IsRandom(in)) RaiseError(err::kRecordOnSequential);
  // The old record is padded first, while recordRemaining, the block number and the buffer
  // position still describe it.
  if (BaseStatus(in) == status::kWriting) PadRecord(in);
  const std::uint16_t length = WorkingWord(in, field::kRecordLength);
  SetWorkingWord(in, field::kRecordRemaining, length);
  // With length 50, record 5 starts at offset 4 * 50 = 200, which is block 1, buffer position 72.
  const std::uint64_t offset = static_cast<std::uint64_t>(r - 1) * length;
  if (offset >= kLargestRecordOffset) RaiseError(err::kFileOptionRange);
  SetWorkingWord(in, field::kPendingRecord, 0);
  const platform::Fcb f = WorkingFcb(in);
  platform::SetRandomRecordField(f, static_cast<std::uint32_t>(offset / kBlockBytes));
  const std::uint8_t result = Disk(in).RandomRead(f, WorkingBuffer(in));
  if (!Delivered(result)) RaiseError(err::kRandomRead);
  Complete(in, result, 0x00);
  // A block beyond the end is made, so that the record exists; a channel
  // that may not write leaves the file as it is.
  if (result == dos::kNoData && (WorkingByte(in, field::kAccessMode) & access::kWrite) != 0) {
    // Complete has just filled the buffer with 00h, so the new block goes out as zeros.
    RandomWriteBlock(in);
  }
  SetBufferPosition(in, static_cast<int>(offset % kBlockBytes));
}

void PadRecord(Interpreter& in) {
  if (BaseStatus(in) != status::kWriting) return;
  // The count is taken once at the start; PutByte does not change recordRemaining.
  for (std::uint32_t k = WorkingWord(in, field::kRecordRemaining); k > 0; --k) {
    PutByte(in, kPadding);
  }
  SetWorkingWord(in, field::kRecordRemaining, WorkingWord(in, field::kRecordLength));
  // Puts out the block still in the buffer. If the padding ended exactly on a block boundary,
  // PutByte has already written that block and this writes the one read in after it.
  RandomWriteBlock(in);
}

void WriteEndMark(Interpreter& in) {
  if (IsRandom(in) || BaseStatus(in) != status::kWriting) return;
  PutByte(in, kEndOfData);
  // The rest of the block is 1Ah too, so that no stale bytes reach the file.
  const platform::RecordBuffer buffer = WorkingBuffer(in);
  // If the mark took byte 127, PutByte has written the block and reset the position to 0, so a
  // further block wholly of 1Ah follows.
  std::fill(buffer.begin() + BufferPosition(in), buffer.end(), kEndOfData);
  SequentialWriteBlock(in);
}

void MoveToEndOfData(Interpreter& in) {
  const platform::Fcb f = WorkingFcb(in);
  const std::uint8_t sized = Disk(in).FileSize(f);
  if (sized != dos::kOk) exec::DosFailureReport(in, sized);
  // FileSize leaves its answer in the random-record field as a count of blocks, a partial one
  // included: 300 bytes give 3, and block 2 is the last.
  const std::uint32_t blocks = platform::RandomRecord(f);
  if (blocks == 0) {
    platform::SetRandomRecordField(f, 0);
    SetBufferPosition(in, 0);
    return;
  }
  platform::SetRandomRecordField(f, blocks - 1);
  const std::uint8_t result = Disk(in).RandomRead(f, WorkingBuffer(in));
  // Stricter than Delivered: FileSize has just counted this block, so finding no data there is a
  // failure.
  if (result != dos::kOk && result != dos::kPartialRecord) {
    if (IsRandom(in)) RaiseError(err::kRandomRead);
    exec::DosFailureReport(in, result);
  }
  Complete(in, result, kEndOfData);
  const platform::RecordBuffer buffer = WorkingBuffer(in);
  // A partial last block has 1Ah from Complete even if the file has no mark of its own, so the
  // search can fail only on a full block. The position found is that of the mark, which the next
  // PutByte overwrites.
  const auto mark = std::find(buffer.begin(), buffer.end(), kEndOfData);
  if (mark == buffer.end()) RaiseError(err::kNoEndOfFileMark);
  SetBufferPosition(in, static_cast<int>(mark - buffer.begin()));
}

}  // namespace tarn::files
