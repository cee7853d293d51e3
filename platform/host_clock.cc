#include "platform/host_clock.h"

#include <time.h>

namespace tarn::platform {

namespace {

class HostClock final : public ClockDevice {
 public:
  DateTime Now() override {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local;
    localtime_r(&ts.tv_sec, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second reads as the last second of its minute, as DOS knows none.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
    return t;
  }
};

}  // namespace

std::unique_ptr<ClockDevice> OpenHostClock() {
  return std::make_unique<HostClock>();
}

}  // namespace tarn::platform
