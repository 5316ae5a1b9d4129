#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/error_mapping.h"
#include "platform/file_names.h"
#include "platform/posix/file_mode.h"
#include "platform/posix/in_place_file.h"
#include "platform/posix/key_watch.h"
#include "platform/posix/posix_readable_file.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/replacing_file.h"
#include "platform/posix/retry_on_interrupt.h"
#include "platform/posix/symlink_target.h"

namespace netloom {

namespace {

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
  return retryOnInterrupt([&] { return ::open(path.c_str(), flags, mode); });
}

FileIdentity identityOf(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

/// Closes the descriptor unless it was handed on: a key may end the run
/// while an open waits.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

/// Reads and writes of a FIFO or device wait again, as they would have
/// after an ordinary open.
void restoreBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

/// Opens a FIFO for writing once it has a reader. With an active watch the
/// open does not wait in the system, where no key could end it, but is
/// tried again every few milliseconds.
int openFifoForWriting(const std::string& path, const KeyWatch& watch) {
  constexpr int ReaderLookMillis = 10;
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  if (!watch.active()) return openRetrying(path, flags);
  while (true) {
    int fd = openRetrying(path, flags | O_NONBLOCK);
    if (fd >= 0 || errno != ENXIO) return fd;  // ENXIO: no reader yet
    pauseWatchingKeys(ReaderLookMillis, watch);
  }
}

bool parentDirectoryMissing(const std::string& path) {
  std::string parent = splitPath(path).directory;
  if (parent.empty()) return false;
  if (parent.size() > 1) parent.pop_back();  // "a/" of a file "a" would fail
  struct stat status {};
  return ::stat(parent.c_str(), &status) != 0;
}

struct NewFile {
  int fd = -1;
  std::string path;  // empty for an unnamed file
  int error = 0;
};

/// The file the new content goes to, in the target's directory: unnamed
/// where the file system allows it, else under a fresh hidden name.
NewFile createNewFile(const std::string& target, bool unnamed) {
  PathParts parts = splitPath(target);
  if (unnamed) {
    std::string directory = parts.directory.empty() ? "." : parts.directory;
    int fd = openRetrying(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return {fd, {}, 0};
    // Refused (a file system without unnamed files, a directory that takes
    // no new file): the named file below fails for the reasons that count.
  }
  std::string path = parts.directory + "." + parts.name + ".XXXXXX";
  int fd = retryOnInterrupt([&] { return ::mkostemp(path.data(), O_CLOEXEC); });
  if (fd < 0) return {-1, {}, errno};
  return {fd, std::move(path), 0};
}

InPlaceFile::Kind inPlaceKind(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return InPlaceFile::Kind::RegularFile;
  if (S_ISFIFO(status.st_mode)) return InPlaceFile::Kind::Fifo;
  return InPlaceFile::Kind::Device;
}

}  // namespace

OpenResult<ReadableFile> PosixFileSystem::openForReading(const std::string& path) {
  // Without waiting: the open of a FIFO would wait for a writer out of
  // reach of the keys.
  Descriptor fd(openRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    int error = errno;
    return {nullptr, errorNumberForErrno(error, error == ENOENT && parentDirectoryMissing(path))};
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || S_ISDIR(status.st_mode)) {
    return {nullptr, ErrorNumber::PathFileAccess};
  }
  if (S_ISFIFO(status.st_mode)) waitForFirstData(fd.get(), {keyboard_, &keyWhileWaiting_});
  if (!S_ISREG(status.st_mode)) restoreBlocking(fd.get());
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
  return {std::make_unique<PosixReadableFile>(fd.release(), identityOf(status), size, watch), {}};
}

OpenResult<WritableFile> PosixFileSystem::openForWriting(const std::string& path) {
  std::optional<std::string> followed = symlinkTarget(path);
  if (!followed) return {nullptr, errorNumberForErrno(ELOOP)};
  const std::string& target = *followed;
  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  // Only a missing file is created: a loop of links further up the path,
  // or a directory that may not be searched, is an error, not a new file.
  if (!exists && errno != ENOENT) return {nullptr, errorNumberForErrno(errno, true)};
  if (exists && (!S_ISREG(existing.st_mode) || existing.st_nlink > 1)) {
    return openInPlace(target, existing);
  }
  // A file that could not be opened for writing is not replaced either.
  if (exists && ::access(target.c_str(), W_OK) != 0) return {nullptr, errorNumberForErrno(errno)};
  int error;
  {
    // From its creation until the writer has it registered for removal, a
    // signal would leave a named new file behind.
    HandledSignalsBlocked blocked;
    NewFile created = createNewFile(target, unnamedNewFiles_);
    if (created.fd >= 0) {
      if (exists) {
        copyOwnerAndMode(created.fd, existing);
      } else {
        giveCreationMode(created.fd);
      }
      return {std::make_unique<ReplacingFile>(created.fd, created.path, target, calls_), {}};
    }
    error = created.error;
  }
  // A directory that takes no new file while the file itself is writable:
  // rewrite it in place, as it is the only way left.
  if (exists && (error == EACCES || error == EPERM)) {
    OpenResult<WritableFile> inPlace = openInPlace(target, existing);
    if (inPlace.file) return inPlace;
  }
  // Creating in a directory that does not exist is a missing path.
  return {nullptr, errorNumberForErrno(error, true)};
}

OpenResult<WritableFile> PosixFileSystem::openInPlace(const std::string& target,
                                                      const struct stat& existing) {
  // Not truncated: the old content stays until the new one is complete.
  InPlaceFile::Kind kind = inPlaceKind(existing);
  int fd = kind == InPlaceFile::Kind::Fifo
               ? openFifoForWriting(target, {keyboard_, &keyWhileWaiting_})
               : openRetrying(target, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {nullptr, errorNumberForErrno(errno, true)};
  if (kind == InPlaceFile::Kind::Fifo) restoreBlocking(fd);
  return {std::make_unique<InPlaceFile>(fd, kind, calls_), {}};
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
