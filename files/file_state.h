// State of the file channels.
#pragma once

#include <cstdint>

namespace tarn::files {

struct FileState {
  int openChannelCount = 0;
};

}  // namespace tarn::files
