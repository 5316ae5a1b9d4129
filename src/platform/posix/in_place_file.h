#ifndef NETLOOM_PLATFORM_POSIX_IN_PLACE_FILE_H_
#define NETLOOM_PLATFORM_POSIX_IN_PLACE_FILE_H_

#include <string>

#include "platform/platform.h"
#include "platform/posix/finishing_calls.h"

namespace netloom {

/// The target itself, for what a rename cannot replace: a file with
/// further hard links, one in a directory that takes no new file, a FIFO,
/// a device. A regular file or a FIFO gets the whole content only in
/// close(), so every earlier end leaves it as it was (and a FIFO's reader
/// gets all or nothing); a device, which keeps no content, gets each write
/// at once.
class InPlaceFile final : public WritableFile {
 public:
  enum class Kind { RegularFile, Fifo, Device };

  /// Takes over fd, opened without truncating.
  InPlaceFile(int fd, Kind kind, const FinishingCalls& calls)
      : fd_(fd), kind_(kind), calls_(calls) {}
  ~InPlaceFile() override;

  std::optional<ErrorNumber> write(std::string_view bytes) override;
  std::optional<ErrorNumber> close() override;

 private:
  std::optional<ErrorNumber> writeContent();

  int fd_;
  Kind kind_;
  FinishingCalls calls_;
  std::string content_;  // all of it, held back until close()
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_IN_PLACE_FILE_H_
