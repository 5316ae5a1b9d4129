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
/// goes to the watch's handler, which may end the run. Without an active
/// watch it returns at once, and the read that follows waits.
void waitUntilReadable(int fd, const KeyWatch& watch);

/// As waitUntilReadable, but without an active watch it waits for fd
/// alone: for a FIFO opened without waiting for its writer, whose read
/// would see an end before the writer came.
void waitForFirstData(int fd, const KeyWatch& watch);

/// Waits about millis for something that cannot be polled (a FIFO's
/// reader), taking a key typed meanwhile as waitUntilReadable does.
void pauseWatchingKeys(int millis, const KeyWatch& watch);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_KEY_WATCH_H_
