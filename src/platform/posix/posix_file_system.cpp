#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_mapping.h"
#include "platform/file_names.h"

namespace netloom {

namespace {

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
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

class PosixReadableFile final : public ReadableFile {
 public:
  PosixReadableFile(int fd, FileIdentity identity) : fd_(fd), identity_(identity) {}
  ~PosixReadableFile() override { ::close(fd_); }

  ReadResult read(char* buffer, std::size_t capacity) override {
    while (true) {
      ssize_t count = ::read(fd_, buffer, capacity);
      if (count >= 0) return {static_cast<std::size_t>(count), std::nullopt};
      if (errno != EINTR) return {0, errorNumberForErrno(errno)};
    }
  }
  FileIdentity identity() const override { return identity_; }

 private:
  int fd_;
  FileIdentity identity_;
};

class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::optional<ErrorNumber> write(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errorNumberForErrno(errno);
      if (written == 0) return ErrorNumber::DiskFull;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
  }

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
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return {std::make_unique<PosixReadableFile>(fd, identityOf(status)), {}};
}

OpenResult<WritableFile> PosixFileSystem::openForWriting(const std::string& path) {
  int fd = openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    // Creating in a directory that does not exist is a missing path.
    return {nullptr, errorNumberForErrno(errno, true)};
  }
  return {std::make_unique<PosixWritableFile>(fd), {}};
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
