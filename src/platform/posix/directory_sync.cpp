/*
 * Opens the directory, syncs its descriptor through the given call and closes it whether or not
 * that worked; a failed open or sync comes back as an error number.
 */
#include "platform/posix/directory_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/posix/retry_on_interrupt.h"

namespace netloom {

std::optional<ErrorNumber> syncDirectory(const std::string& directory, int (*fsync)(int)) {
  const char* path = directory.empty() ? "." : directory.c_str();
  int fd = retryOnInterrupt([&] { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errorNumberForErrno(errno);
  int synced = retryOnInterrupt([&] { return fsync(fd); });
  // Saved at once, as close() may overwrite errno.
  int error = errno;
  ::close(fd);
  // EINVAL: a file system that keeps no directory to sync.
  if (synced != 0 && error != EINVAL) return errorNumberForErrno(error);
  return std::nullopt;
}

}  // namespace netloom
