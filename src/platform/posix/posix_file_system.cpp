#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/file_names.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/retry_on_interrupt.h"
#include "platform/posix/write_all.h"

namespace netloom {

namespace {

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
  return retryOnInterrupt([&] { return ::open(path.c_str(), flags, mode); });
}

FileIdentity identityOf(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

bool parentDirectoryMissing(const std::string& path) {
  std::string parent = splitPath(path).directory;
  if (parent.empty()) return false;
  if (parent.size() > 1) parent.pop_back();  // "a/" of a file "a" would fail
  struct stat status {};
  return ::stat(parent.c_str(), &status) != 0;
}

/// Where a read may have to wait (a FIFO, a device), it waits for the key
/// descriptor too, so Esc acts while no data comes.
struct KeyWatch {
  const PosixKeyboard* keyboard = nullptr;
  const std::function<void()>* onKey = nullptr;
};

class PosixReadableFile final : public ReadableFile {
 public:
  PosixReadableFile(int fd, FileIdentity identity, std::optional<std::size_t> size, KeyWatch watch)
      : fd_(fd), identity_(identity), size_(size), watch_(watch) {}
  ~PosixReadableFile() override { ::close(fd_); }

  ReadResult read(char* buffer, std::size_t capacity) override {
    ssize_t count = retryOnInterrupt([&] {
      waitForData();
      return ::read(fd_, buffer, capacity);
    });
    if (count < 0) return {0, errorNumberForErrno(errno)};
    return {static_cast<std::size_t>(count), std::nullopt};
  }
  FileIdentity identity() const override { return identity_; }
  std::optional<std::size_t> size() const override { return size_; }

 private:
  // Keys are looked at no more often than the keyboard looks anyway.
  static constexpr int KeyLookMillis = 10;

  void waitForData() {
    if (watch_.keyboard == nullptr || watch_.onKey == nullptr || !*watch_.onKey) return;
    bool keysWatched = true;
    while (true) {
      int keys = keysWatched ? watch_.keyboard->waitDescriptor() : -1;
      pollfd fds[2] = {{fd_, POLLIN, 0}, {keys, POLLIN, 0}};
      int ready = ::poll(fds, keys >= 0 ? 2 : 1, keysWatched ? -1 : KeyLookMillis);
      if (ready < 0 && errno != EINTR) return;  // the read reports the trouble
      if (ready > 0 && fds[0].revents != 0) return;
      if (ready > 0 && keys >= 0 && fds[1].revents != 0) {
        (*watch_.onKey)();  // may end the run
        keysWatched = false;
      } else if (ready == 0) {
        keysWatched = true;
      }
    }
  }

  int fd_;
  FileIdentity identity_;
  std::optional<std::size_t> size_;
  KeyWatch watch_;
};

/// The target itself, truncated: for what a rename cannot replace (a
/// device, a FIFO, a file with further hard links). Every write goes
/// straight to the system.
class InPlaceFile final : public WritableFile {
 public:
  explicit InPlaceFile(int fd) : fd_(fd) {}
  ~InPlaceFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::optional<ErrorNumber> write(std::string_view bytes) override { return writeAll(fd_, bytes); }

  std::optional<ErrorNumber> close() override {
    int fd = fd_;
    fd_ = -1;
    // A network file system may report a failed write-out only here.
    if (::close(fd) != 0 && errno != EINTR) return errorNumberForErrno(errno);
    return std::nullopt;
  }

 private:
  int fd_;
};

/// A new file beside the target, renamed over it by close() once it is
/// complete and on disk. Until then the target is untouched; destroyed
/// without close(), and on a terminating signal, the new file is removed.
class ReplacingFile final : public WritableFile {
 public:
  ReplacingFile(int fd, std::string newPath, std::string targetPath)
      : fd_(fd), newPath_(std::move(newPath)), targetPath_(std::move(targetPath)) {
    setUnfinishedFile(newPath_.c_str());
    buffer_.reserve(BufferSize);
  }
  ~ReplacingFile() override { abandon(); }

  std::optional<ErrorNumber> write(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > BufferSize) {
      if (auto error = flush()) return error;
    }
    if (bytes.size() >= BufferSize) return writeAll(fd_, bytes);
    buffer_.append(bytes);
    return std::nullopt;
  }

  std::optional<ErrorNumber> close() override {
    if (auto error = flush()) return error;
    if (::fsync(fd_) != 0 && errno != EINVAL) return errorNumberForErrno(errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return errorNumberForErrno(errno);
    if (::rename(newPath_.c_str(), targetPath_.c_str()) != 0) return errorNumberForErrno(errno);
    setUnfinishedFile(nullptr);
    newPath_.clear();
    return std::nullopt;
  }

 private:
  static constexpr std::size_t BufferSize = 64 * 1024;

  std::optional<ErrorNumber> flush() {
    std::optional<ErrorNumber> error = writeAll(fd_, buffer_);
    buffer_.clear();
    return error;
  }
  void abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (newPath_.empty()) return;
    ::unlink(newPath_.c_str());
    setUnfinishedFile(nullptr);
  }

  int fd_;
  std::string newPath_;
  std::string targetPath_;
  std::string buffer_;
};

/// The file a path finally names: symbolic links in its last component are
/// followed, also to a target that does not exist yet.
std::string finalTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096), '\0');
    ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) return current;
    link.resize(static_cast<std::size_t>(length));
    current = link.starts_with('/') ? link : splitPath(current).directory + link;
  }
  return current;
}

mode_t creationMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int openInPlace(const std::string& path) {
  return openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
}

}  // namespace

OpenResult<ReadableFile> PosixFileSystem::openForReading(const std::string& path) {
  int fd = openRetrying(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int error = errno;
    return {nullptr, errorNumberForErrno(error, error == ENOENT && parentDirectoryMissing(path))};
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {nullptr, ErrorNumber::PathFileAccess};
  }
  // No POSIX_FADV_SEQUENTIAL: for a list in the page cache (the usual case)
  // its wider readahead window only costs lookups (a quarter of a scale-100
  // run); the kernel's own readahead serves a cold file.
  KeyWatch watch;
  std::optional<std::size_t> size;
  if (S_ISREG(status.st_mode)) {
    size = static_cast<std::size_t>(status.st_size);
  } else {
    watch = {keyboard_, &keyWhileWaiting_};
  }
  return {std::make_unique<PosixReadableFile>(fd, identityOf(status), size, watch), {}};
}

OpenResult<WritableFile> PosixFileSystem::openForWriting(const std::string& path) {
  std::string target = finalTarget(path);
  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || existing.st_nlink > 1)) {
    int fd = openInPlace(target);
    if (fd < 0) return {nullptr, errorNumberForErrno(errno, true)};
    return {std::make_unique<InPlaceFile>(fd), {}};
  }
  // A file that could not be opened for writing is not replaced either.
  if (exists && ::access(target.c_str(), W_OK) != 0) return {nullptr, errorNumberForErrno(errno)};
  PathParts parts = splitPath(target);
  std::string newPath = parts.directory + "." + parts.name + ".XXXXXX";
  int fd = retryOnInterrupt([&] { return ::mkostemp(newPath.data(), O_CLOEXEC); });
  if (fd < 0) {
    int error = errno;
    // A directory that takes no new file while the file itself is writable:
    // rewrite it in place, as it is the only way left.
    if (exists && (error == EACCES || error == EPERM)) {
      int inPlace = openInPlace(target);
      if (inPlace >= 0) return {std::make_unique<InPlaceFile>(inPlace), {}};
    }
    // Creating in a directory that does not exist is a missing path.
    return {nullptr, errorNumberForErrno(error, true)};
  }
  if (exists) {
    // Owner first: a change of owner clears the set-id bits.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
    ::fchmod(fd, existing.st_mode & 07777);
  } else {
    ::fchmod(fd, creationMode());
  }
  return {std::make_unique<ReplacingFile>(fd, newPath, target), {}};
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> PosixFileSystem::listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

std::optional<FileIdentity> PosixFileSystem::identity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return identityOf(status);
}

}  // namespace netloom
