#ifndef NETLOOM_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_

#include "platform/platform.h"

namespace netloom {

class PosixKeyboard;

class PosixFileSystem final : public FileSystem {
 public:
  /// With a keyboard, a read that waits for data watches it for keys too.
  explicit PosixFileSystem(const PosixKeyboard* keyboard = nullptr) : keyboard_(keyboard) {}

  OpenResult<ReadableFile> openForReading(const std::string& path) override;
  OpenResult<WritableFile> openForWriting(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::optional<FileIdentity> identity(const std::string& path) override;

 private:
  const PosixKeyboard* keyboard_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
