#ifndef NETLOOM_PLATFORM_POSIX_RETRY_ON_INTERRUPT_H_
#define NETLOOM_PLATFORM_POSIX_RETRY_ON_INTERRUPT_H_

#include <cerrno>

namespace netloom {

/// Makes a system call again for as long as a signal interrupts it (EINTR):
/// the handlers that do not end the run (SIGCONT, a stop and continue) must
/// not turn into errors. call returns a negative value with errno on
/// failure, as the system calls do. Not for close(), which on Linux has
/// released the descriptor even when it reports EINTR.
template <typename Call>
auto retryOnInterrupt(Call call) -> decltype(call()) {
  while (true) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_RETRY_ON_INTERRUPT_H_
