/*
 * Calls write() until the whole text is out, since one call may take only part of it; empty input
 * succeeds without a call.
 */
#include "platform/posix/write_all.h"

#include <unistd.h>

#include "platform/error_mapping.h"
#include "platform/posix/retry_on_interrupt.h"

namespace netloom {

std::optional<ErrorNumber> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = retryOnInterrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (written < 0) return errorNumberForErrno(errno);
    if (written == 0) return ErrorNumber::DiskFull;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

}  // namespace netloom
