#include "platform/posix/replacing_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/file_names.h"
#include "platform/posix/directory_sync.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/retry_on_interrupt.h"
#include "platform/posix/write_all.h"

namespace netloom {

namespace {

constexpr int NameAttempts = 100;

/// Six letters or digits, as mkostemp puts in place of XXXXXX.
std::string randomSuffix() {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                               static_cast<unsigned long long>(::getpid());
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mixed);
      mixed >>= 8;
    }
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += Letters[byte % (sizeof Letters - 1)];
  return suffix;
}

}  // namespace

ReplacingFile::ReplacingFile(int fd, std::string newPath, std::string targetPath,
                             const FinishingCalls& calls)
    : fd_(fd), newPath_(std::move(newPath)), targetPath_(std::move(targetPath)), calls_(calls) {
  if (!newPath_.empty()) setUnfinishedFile(newPath_.c_str());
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
  if (retryOnInterrupt([&] { return calls_.fsync(fd_); }) != 0 && errno != EINVAL) {
    return errorNumberForErrno(errno);
  }
  if (newPath_.empty()) {
    if (auto error = nameAndRename()) return error;
  }
  int fd = fd_;
  fd_ = -1;
  // A network file system may report a failed write-out only here (and
  // has no unnamed files, so the named file is still in its own place).
  if (calls_.close(fd) != 0 && errno != EINTR) return errorNumberForErrno(errno);
  if (!newPath_.empty()) {
    if (calls_.rename(newPath_.c_str(), targetPath_.c_str()) != 0) {
      return errorNumberForErrno(errno);
    }
    setUnfinishedFile(nullptr);
    newPath_.clear();
  }
  return syncDirectory(splitPath(targetPath_).directory, calls_.fsync);
}

std::optional<ErrorNumber> ReplacingFile::nameAndRename() {
  // No handler runs between the two calls, and nothing else happens there:
  // only a SIGKILL in that instant leaves the name behind.
  HandledSignalsBlocked blocked;
  std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd_);
  PathParts parts = splitPath(targetPath_);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    std::string name = parts.directory + "." + parts.name + "." + randomSuffix();
    int linked =
        ::linkat(AT_FDCWD, byDescriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    // Without /proc the descriptor itself names the file (which needs more
    // privilege).
    if (linked != 0 && errno == ENOENT) {
      linked = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    }
    if (linked == 0) {
      if (calls_.rename(name.c_str(), targetPath_.c_str()) == 0) return std::nullopt;
      int error = errno;
      ::unlink(name.c_str());
      return errorNumberForErrno(error);
    }
    if (errno != EEXIST) return errorNumberForErrno(errno);
  }
  return errorNumberForErrno(EEXIST);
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
