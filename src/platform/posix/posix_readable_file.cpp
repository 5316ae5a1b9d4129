/*
 * Reads an input file through a descriptor it owns.
 */
#include "platform/posix/posix_readable_file.h"

#include <unistd.h>

#include "platform/error_mapping.h"
#include "platform/posix/retry_on_interrupt.h"

namespace netloom {

PosixReadableFile::~PosixReadableFile() { ::close(fd_); }

ReadResult PosixReadableFile::read(char* buffer, std::size_t capacity) {
  // The wait is part of the retried step, so after an interrupted read keys are watched again.
  ssize_t count = retryOnInterrupt([&] {
    waitUntilReadable(fd_, watch_);
    return ::read(fd_, buffer, capacity);
  });
  if (count < 0) return {0, errorNumberForErrno(errno)};
  return {static_cast<std::size_t>(count), std::nullopt};
}

}  // namespace netloom
