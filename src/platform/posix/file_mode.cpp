#include "platform/posix/file_mode.h"

#include <unistd.h>

namespace netloom {

void copyOwnerAndMode(int fd, const struct stat& old) {
  // Owner first: a change of owner clears the set-id bits.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  ::fchmod(fd, old.st_mode & 07777);
}

void giveCreationMode(int fd) {
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace netloom
