// The channel number of CLOSE, REWIND, PRINT # and READ #.
#pragma once

#include "files/channel_layout.h"
#include "machine/error_codes.h"

namespace tarn::files {

// Whether channel n (1..16) is open.
inline bool ChannelOpen(const Interpreter& in, int n) {
  return in.image.Byte(ChannelRecord(n)) != kFree;
}

// At the "#": reads the channel number.  Error 46 without "#", 47 for 0 or
// 255 and above, `notOpen` when no channel of that number is open (16..254
// never are).
int ParseOpenChannel(Interpreter& in, machine::ErrorCode notOpen);

// Closes channel n: its record is marked free first (so a close that fails
// is not tried again), then a random channel is padded, a written
// sequential one gets its end mark, and the file is closed (error 26).
void CloseChannel(Interpreter& in, int n);

}  // namespace tarn::files
