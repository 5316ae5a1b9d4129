#ifndef NETLOOM_PLATFORM_POSIX_FILE_MODE_H_
#define NETLOOM_PLATFORM_POSIX_FILE_MODE_H_

#include <sys/stat.h>

namespace netloom {

/// Gives the new file that replaces old the old one's permissions and,
/// where allowed, its owner and group.
void copyOwnerAndMode(int fd, const struct stat& old);

/// Gives a new file with no predecessor the mode open() would have given
/// it (0666 less the umask).
void giveCreationMode(int fd);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_FILE_MODE_H_
