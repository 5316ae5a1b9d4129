#ifndef NETLOOM_PLATFORM_POSIX_REPLACING_FILE_H_
#define NETLOOM_PLATFORM_POSIX_REPLACING_FILE_H_

#include <string>

#include "platform/platform.h"
#include "platform/posix/finishing_calls.h"

namespace netloom {

/// A new file beside the target, renamed over it by close() once it is
/// complete and on disk. Until then the target is untouched; destroyed
/// without close(), and on a terminating signal, the new file is removed.
/// Where the file system has unnamed files (O_TMPFILE), the new file gets
/// its name only after its fsync, right before the rename: a killed run
/// leaves nothing behind but in the instant between the two.
class ReplacingFile final : public WritableFile {
 public:
  /// Takes over fd: an unnamed file in the target's directory when newPath
  /// is empty, else the new file of that name, registered here for removal
  /// (the caller blocks the signals from its creation until then).
  ReplacingFile(int fd, std::string newPath, std::string targetPath, const FinishingCalls& calls);
  ~ReplacingFile() override { abandon(); }

  std::optional<ErrorNumber> write(std::string_view bytes) override;
  std::optional<ErrorNumber> close() override;

 private:
  static constexpr std::size_t BufferSize = 64 * 1024;

  std::optional<ErrorNumber> flush();
  /// Gives the unnamed file a fresh name and renames that over the target.
  std::optional<ErrorNumber> nameAndRename();
  void abandon();

  int fd_;
  std::string newPath_;
  std::string targetPath_;
  FinishingCalls calls_;
  std::string buffer_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_REPLACING_FILE_H_
