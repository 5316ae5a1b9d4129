#include "platform/posix/key_watch.h"

#include <poll.h>

#include <cerrno>

#include "platform/posix/posix_keyboard.h"
#include "platform/posix/retry_on_interrupt.h"

namespace netloom {

namespace {

// Keys are looked at no more often than the keyboard looks anyway.
constexpr int KeyLookMillis = 10;

}  // namespace

void waitUntilReadable(int fd, const KeyWatch& watch) {
  if (!watch.active()) return;
  bool keysWatched = true;
  while (true) {
    // Keys already taken in (typed ahead) go first: the descriptor may have
    // nothing more to tell.
    if (watch.keyboard->keysQueued()) {
      (*watch.onKey)();  // may end the run
      continue;
    }
    int keys = keysWatched ? watch.keyboard->waitDescriptor() : -1;
    pollfd fds[2] = {{fd, POLLIN, 0}, {keys, POLLIN, 0}};
    int ready = ::poll(fds, keys >= 0 ? 2 : 1, keysWatched ? -1 : KeyLookMillis);
    if (ready < 0 && errno != EINTR) return;  // the read reports the trouble
    if (ready > 0 && fds[0].revents != 0) return;
    if (ready > 0 && keys >= 0 && fds[1].revents != 0) {
      (*watch.onKey)();  // may end the run
      // The keyboard takes keys at its own pace: until it looks again, only
      // the file is watched.
      keysWatched = false;
    } else if (ready == 0) {
      keysWatched = true;
    }
  }
}

void waitForFirstData(int fd, const KeyWatch& watch) {
  if (watch.active()) return waitUntilReadable(fd, watch);
  pollfd data{fd, POLLIN, 0};
  retryOnInterrupt([&] { return ::poll(&data, 1, -1); });
}

void pauseWatchingKeys(int millis, const KeyWatch& watch) {
  while (watch.active() && watch.keyboard->keysQueued()) (*watch.onKey)();  // may end the run
  int keys = watch.active() ? watch.keyboard->waitDescriptor() : -1;
  pollfd input{keys, POLLIN, 0};
  if (::poll(&input, keys >= 0 ? 1 : 0, millis) > 0) {
    (*watch.onKey)();            // may end the run
    ::poll(nullptr, 0, millis);  // the keyboard looks again only after its interval
  }
}

}  // namespace netloom
