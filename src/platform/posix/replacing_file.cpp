#include "platform/posix/replacing_file.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/file_names.h"
#include "platform/posix/directory_sync.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/retry_on_interrupt.h"
#include "platform/posix/write_all.h"

namespace netloom {

ReplacingFile::ReplacingFile(int fd, std::string newPath, std::string targetPath)
    : fd_(fd), newPath_(std::move(newPath)), targetPath_(std::move(targetPath)) {
  setUnfinishedFile(newPath_.c_str());
  buffer_.reserve(BufferSize);
}

std::optional<ErrorNumber> ReplacingFile::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > BufferSize) {
    if (auto error = flush()) return error;
  }
  if (bytes.size() >= BufferSize) return writeAll(fd_, bytes);
  buffer_.append(bytes);
  return std::nullopt;
}

std::optional<ErrorNumber> ReplacingFile::close() {
  if (auto error = flush()) return error;
  // EINVAL: a file system that has nothing to sync (a special one).
  if (retryOnInterrupt([&] { return ::fsync(fd_); }) != 0 && errno != EINVAL) {
    return errorNumberForErrno(errno);
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return errorNumberForErrno(errno);
  if (::rename(newPath_.c_str(), targetPath_.c_str()) != 0) return errorNumberForErrno(errno);
  setUnfinishedFile(nullptr);
  newPath_.clear();
  return syncDirectory(splitPath(targetPath_).directory);
}

std::optional<ErrorNumber> ReplacingFile::flush() {
  std::optional<ErrorNumber> error = writeAll(fd_, buffer_);
  buffer_.clear();
  return error;
}

void ReplacingFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (newPath_.empty()) return;
  ::unlink(newPath_.c_str());
  setUnfinishedFile(nullptr);
}

}  // namespace netloom
