#include "platform/posix/posix_clock.h"

#include <time.h>

namespace netloom {

LocalTime PosixClock::now() {
  timespec instant{};
  ::clock_gettime(CLOCK_REALTIME, &instant);
  tm local{};
  ::localtime_r(&instant.tv_sec, &local);
  return {local.tm_year + 1900, local.tm_mon + 1,     local.tm_mday,
          local.tm_hour,        local.tm_min,         local.tm_sec,
          static_cast<int>(instant.tv_nsec / 10000000)};
}

}  // namespace netloom
