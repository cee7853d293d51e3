// The optional record number of PRINT # and READ #.
#pragma once

#include <cstdint>

#include "files/channel_layout.h"

namespace tarn::files {

// After the channel number: [, r] then ";".  r is 0..65535 (error 34); a
// second "," or a "," where r should be is error 42; the ";" is error 46.
// Sets channel n's pendingRecord to r and returns it (0: no record named).
std::uint16_t ParseRecordNumber(Interpreter& in, int n);

// channelStatus after an item: the state, with 32 added when the statement
// named a record.
constexpr std::uint8_t RecordStatus(std::uint8_t state, bool recordNamed) {
  return static_cast<std::uint8_t>(state + (recordNamed ? status::kRecordNamed : 0));
}

}  // namespace tarn::files
