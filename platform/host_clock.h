// The host's local date and time, to the hundredth of a second.
#pragma once

#include <memory>

#include "platform/host.h"

namespace tarn::platform {

std::unique_ptr<ClockDevice> OpenHostClock();

}  // namespace tarn::platform
