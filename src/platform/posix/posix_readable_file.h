#ifndef NETLOOM_PLATFORM_POSIX_POSIX_READABLE_FILE_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_READABLE_FILE_H_

#include <optional>

#include "platform/platform.h"
#include "platform/posix/key_watch.h"

namespace netloom {

/// An open input file. Each read of a file that may wait (a FIFO, a
/// device) first waits for data and keys together.
class PosixReadableFile final : public ReadableFile {
 public:
  /// Takes over fd; size only for a regular file.
  PosixReadableFile(int fd, FileIdentity identity, std::optional<std::size_t> size, KeyWatch watch)
      : fd_(fd), identity_(identity), size_(size), watch_(watch) {}
  ~PosixReadableFile() override;

  ReadResult read(char* buffer, std::size_t capacity) override;
  FileIdentity identity() const override { return identity_; }
  std::optional<std::size_t> size() const override { return size_; }

 private:
  int fd_;
  FileIdentity identity_;
  std::optional<std::size_t> size_;
  KeyWatch watch_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_READABLE_FILE_H_
