#ifndef NETLOOM_PLATFORM_POSIX_REPLACING_FILE_H_
#define NETLOOM_PLATFORM_POSIX_REPLACING_FILE_H_

#include <string>

#include "platform/platform.h"

namespace netloom {

/// A new file beside the target, renamed over it by close() once it is
/// complete and on disk. Until then the target is untouched; destroyed
/// without close(), and on a terminating signal, the new file is removed.
class ReplacingFile final : public WritableFile {
 public:
  /// Takes over fd, the open new file newPath.
  ReplacingFile(int fd, std::string newPath, std::string targetPath);
  ~ReplacingFile() override { abandon(); }

  std::optional<ErrorNumber> write(std::string_view bytes) override;
  std::optional<ErrorNumber> close() override;

 private:
  static constexpr std::size_t BufferSize = 64 * 1024;

  std::optional<ErrorNumber> flush();
  void abandon();

  int fd_;
  std::string newPath_;
  std::string targetPath_;
  std::string buffer_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_REPLACING_FILE_H_
