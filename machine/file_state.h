// State of the file channels.
#pragma once

#include <cstdint>

namespace tarn::machine {

struct FileState {
  int openChannelCount = 0;
};

}  // namespace tarn::machine
