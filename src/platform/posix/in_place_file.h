#ifndef NETLOOM_PLATFORM_POSIX_IN_PLACE_FILE_H_
#define NETLOOM_PLATFORM_POSIX_IN_PLACE_FILE_H_

#include "platform/platform.h"

namespace netloom {

/// The target itself, truncated: for what a rename cannot replace (a
/// device, a FIFO, a file with further hard links). Every write goes
/// straight to the system.
class InPlaceFile final : public WritableFile {
 public:
  /// Takes over fd.
  explicit InPlaceFile(int fd) : fd_(fd) {}
  ~InPlaceFile() override;

  std::optional<ErrorNumber> write(std::string_view bytes) override;
  std::optional<ErrorNumber> close() override;

 private:
  int fd_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_IN_PLACE_FILE_H_
