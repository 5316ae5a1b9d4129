/*
 * Gives local calendar time down to hundredths of a second, and a coarse millisecond count for
 * measuring intervals.
 */
#ifndef NETLOOM_PLATFORM_POSIX_POSIX_CLOCK_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_CLOCK_H_

#include "platform/platform.h"

namespace netloom {

class PosixClock final : public Clock {
 public:
  LocalTime now() override;
  long long monotonicMillis() override;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_CLOCK_H_
