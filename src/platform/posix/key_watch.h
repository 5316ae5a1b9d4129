#ifndef NETLOOM_PLATFORM_POSIX_KEY_WATCH_H_
#define NETLOOM_PLATFORM_POSIX_KEY_WATCH_H_

#include <functional>

namespace netloom {

class PosixKeyboard;

/// Where a call may have to wait (a FIFO, a device), it waits for the key
/// descriptor too, so Esc acts while no data comes. Empty: no key is
/// watched.
struct KeyWatch {
  const PosixKeyboard* keyboard = nullptr;
  const std::function<void()>* onKey = nullptr;

  bool active() const { return keyboard != nullptr && onKey != nullptr && *onKey; }
};

/// Returns once fd has data or an end to report; a key typed meanwhile
/// goes to the watch's handler, which may end the run.
void waitUntilReadable(int fd, const KeyWatch& watch);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_KEY_WATCH_H_
