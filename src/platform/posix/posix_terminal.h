#ifndef NETLOOM_PLATFORM_POSIX_POSIX_TERMINAL_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_TERMINAL_H_

#include "platform/platform.h"

namespace netloom {

/// Standard output; nothing ever goes to standard error.
class PosixTerminal final : public Terminal {
 public:
  PosixTerminal();
  bool isTerminal() const override { return isTerminal_; }
  void write(std::string_view bytes) override;

 private:
  bool isTerminal_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_TERMINAL_H_
