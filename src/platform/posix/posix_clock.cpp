#include "platform/posix/posix_clock.h"

#include <time.h>

namespace netloom {

LocalTime PosixClock::now() {
  timespec instant{};
  ::clock_gettime(CLOCK_REALTIME, &instant);
  tm local{};
  ::localtime_r(&instant.tv_sec, &local);
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(instant.tv_nsec / 10000000)};
}

long long PosixClock::monotonicMillis() {
  // The coarse clock is read in a few nanoseconds, which the keyboard's look
  // once per line needs; its resolution of a few milliseconds serves the
  // keyboard's 10 ms and the console's 30 ms.
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace netloom
