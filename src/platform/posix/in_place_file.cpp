#include "platform/posix/in_place_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/retry_on_interrupt.h"
#include "platform/posix/write_all.h"

namespace netloom {

InPlaceFile::~InPlaceFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<ErrorNumber> InPlaceFile::write(std::string_view bytes) {
  if (kind_ == Kind::Device) return writeAll(fd_, bytes);
  content_.append(bytes);
  return std::nullopt;
}

std::optional<ErrorNumber> InPlaceFile::close() {
  std::optional<ErrorNumber> error = writeContent();
  // EINVAL: a FIFO or device has nothing to sync.
  if (!error && retryOnInterrupt([&] { return calls_.fsync(fd_); }) != 0 && errno != EINVAL) {
    error = errorNumberForErrno(errno);
  }
  int fd = fd_;
  fd_ = -1;
  // A network file system may report a failed write-out only here.
  if (calls_.close(fd) != 0 && errno != EINTR && !error) error = errorNumberForErrno(errno);
  return error;
}

std::optional<ErrorNumber> InPlaceFile::writeContent() {
  if (kind_ == Kind::Fifo) return writeAll(fd_, content_);
  if (kind_ != Kind::RegularFile) return std::nullopt;
  // Over the old content, then cut to the new length: a signal waits until
  // the file holds all of the new content.
  HandledSignalsBlocked blocked;
  // The room first, where the file system can set it aside: a full disk
  // is then found before a byte of the old content is overwritten.
  if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content_.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL && errno != EINTR) {
    return errorNumberForErrno(errno);
  }
  if (auto error = writeAll(fd_, content_)) return error;
  if (retryOnInterrupt([&] { return ::ftruncate(fd_, static_cast<off_t>(content_.size())); }) != 0)
    return errorNumberForErrno(errno);
  return std::nullopt;
}

}  // namespace netloom
