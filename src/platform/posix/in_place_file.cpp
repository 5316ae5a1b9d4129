#include "platform/posix/in_place_file.h"

#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/posix/write_all.h"

namespace netloom {

InPlaceFile::~InPlaceFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<ErrorNumber> InPlaceFile::write(std::string_view bytes) {
  return writeAll(fd_, bytes);
}

std::optional<ErrorNumber> InPlaceFile::close() {
  int fd = fd_;
  fd_ = -1;
  // A network file system may report a failed write-out only here.
  if (::close(fd) != 0 && errno != EINTR) return errorNumberForErrno(errno);
  return std::nullopt;
}

}  // namespace netloom
