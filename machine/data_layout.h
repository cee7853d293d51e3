// Where things live in the data segment.
//
//   position        size   contents
//   0               256    copy of the program segment prefix
//   256             4647   the configuration block (layout in config_block.h)
//   4904            3043   17 FileChannel records of 179 bytes (16 channels and
//                          the working channel)
//   7948            1      blank stored by the tokenizer before the line buffer
//   7949            234    lineBuffer: the typed line, ended by CR
//   8184            240    LineRecord: the tokenised typed line
//   8424            240    the lister's output buffer
//   8664            34     FormatNumber's work area (marker, 32 characters, quote)
//   8700            64     scratch text (number text for WordToDecimal, VAL's copy)
//   8768            22     ReportTemplate: " ERROR IN LINE nnnnn" and CR
//   8800            132    commandProcessorPath
//   8960 ..                the interpreter's own stack area
//   programStart-1  1      a CR that never changes
//   programStart    ...    the program records, the end marker at programEnd,
//                          then the VariableArea growing up, free memory, and
//                          the ControlStack growing down from memoryTop
//   memoryLimit+1   ...    the shadow screen image on a cursor-addressed terminal
#pragma once

#include "machine/width.h"
#include "platform/memory.h"

namespace tarn::machine {

using platform::Position;

inline constexpr Position kPrefixPosition = 0;
inline constexpr Position kConfigBlockPosition = 256;
inline constexpr Position kChannelTable = 4904;
inline constexpr int kChannelRecordBytes = 179;
inline constexpr int kChannelRecords = 17;  // channels 1..16 and the working channel
inline constexpr Position kWorkingChannel = kChannelTable + 16 * kChannelRecordBytes;
inline constexpr Position kLineBufferBlank = 7948;
inline constexpr Position kLineBuffer = 7949;
inline constexpr int kLineBufferChars = 233;
inline constexpr Position kLineRecord = 8184;
inline constexpr int kLineRecordBytes = 236;
inline constexpr Position kListBuffer = 8424;
inline constexpr Position kFormatWorkArea = 8664;
inline constexpr Position kScratchText = 8700;
inline constexpr Position kReportTemplate = 8768;
inline constexpr Position kCommandProcessorPath = 8800;
inline constexpr int kCommandProcessorBytes = 130;
inline constexpr Position kMachineStackArea = 8960;

// The delivered start of the program area: 12361 in TARN12, 12169 in TARN8.
inline constexpr Position kDeliveredProgramStart = machine::kMantissaBytes == 6 ? 12361 : 12169;
static_assert(kWorkingChannel + kChannelRecordBytes <= kLineBufferBlank);
static_assert(kMachineStackArea < kDeliveredProgramStart - 1);

}  // namespace tarn::machine
