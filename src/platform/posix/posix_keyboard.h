#ifndef NETLOOM_PLATFORM_POSIX_POSIX_KEYBOARD_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_KEYBOARD_H_

#include <deque>

#include "platform/platform.h"

namespace netloom {

/// Standard input as the keyboard. For a run in a terminal's foreground with
/// the console on the same terminal, it is switched to non-canonical mode
/// without echo for the life of this object (the signal handlers give the
/// mode back on every stop and end); a terminal the run does not own that
/// way gives no key at all; a file or pipe gives its bytes as typed-ahead
/// keys. Input is looked at on the first poll and then at most
/// every few milliseconds of clock, so a poll per line costs a reading of it.
class PosixKeyboard final : public Keyboard {
 public:
  explicit PosixKeyboard(Clock& clock);
  ~PosixKeyboard() override;

  KeyPoll pollPending() override;
  /// The descriptor a waiting read watches for keys; -1 once none can come.
  int waitDescriptor() const;

 private:
  bool lookIsDue();
  void look();

  Clock& clock_;
  bool isTerminal_;
  bool rawMode_ = false;
  bool inputEnded_ = false;
  bool looked_ = false;
  long long lastLookMillis_ = 0;
  std::deque<Key> keys_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_KEYBOARD_H_
