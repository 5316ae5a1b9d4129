#ifndef NETLOOM_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_

#include <sys/stat.h>

#include "platform/platform.h"
#include "platform/posix/finishing_calls.h"

namespace netloom {

class PosixKeyboard;

class PosixFileSystem final : public FileSystem {
 public:
  /// With a keyboard, a read that waits for data watches it for keys too.
  /// A test may hand in failing finishing calls, or take the named new file
  /// where the file system has unnamed ones.
  explicit PosixFileSystem(const PosixKeyboard* keyboard = nullptr, FinishingCalls calls = {},
                           bool unnamedNewFiles = true)
      : keyboard_(keyboard), calls_(calls), unnamedNewFiles_(unnamedNewFiles) {}

  OpenResult<ReadableFile> openForReading(const std::string& path) override;
  OpenResult<WritableFile> openForWriting(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::optional<FileIdentity> identity(const std::string& path) override;

 private:
  /// The target itself, written at its end (see InPlaceFile).
  OpenResult<WritableFile> openInPlace(const std::string& target, const struct stat& existing);

  const PosixKeyboard* keyboard_;
  FinishingCalls calls_;
  bool unnamedNewFiles_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
