#include "platform/posix/posix_keyboard.h"

#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/key_decoder.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/retry_on_interrupt.h"

namespace netloom {

namespace {

constexpr long long LookIntervalMillis = 10;
constexpr std::size_t KeyQueueLimit = 4096;

/// True for a run the operator watches on the terminal its keys come from:
/// in the terminal's foreground, with the console on that same terminal.
bool ownsTerminal() {
  struct stat input {};
  struct stat output {};
  return inForeground() && ::isatty(STDOUT_FILENO) == 1 && ::fstat(STDIN_FILENO, &input) == 0 &&
         ::fstat(STDOUT_FILENO, &output) == 0 && input.st_rdev == output.st_rdev;
}

}  // namespace

PosixKeyboard::PosixKeyboard(Clock& clock)
    : clock_(clock), isTerminal_(::isatty(STDIN_FILENO) == 1) {
  if (isTerminal_ && !ownsTerminal()) {
    // The keys belong to whoever owns the terminal: the shell of a run
    // started in the background (netloom &; touching the terminal would stop
    // the run with SIGTTIN or SIGTTOU), or the program reading the console
    // (netloom | less, whose q must reach less). Ctrl+C still ends the run:
    // the terminal sends SIGINT to the whole foreground job.
    isTerminal_ = false;
    inputEnded_ = true;
    return;
  }
  termios saved{};
  if (!isTerminal_ || ::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  enterRawMode(saved, raw);
  rawMode_ = true;
}

PosixKeyboard::~PosixKeyboard() {
  if (rawMode_) leaveRawMode();
}

int PosixKeyboard::waitDescriptor() const { return inputEnded_ ? -1 : STDIN_FILENO; }

KeyPoll PosixKeyboard::pollPending() {
  if (keys_.empty() && lookIsDue()) look();
  if (keys_.empty()) return {Key::None, false, inputEnded_};
  Key key = keys_.front();
  keys_.pop_front();
  return {key, !keys_.empty(), false};
}

bool PosixKeyboard::lookIsDue() {
  if (inputEnded_) return false;
  if (!looked_) return true;  // everything waiting at the start is queued
  // The clock is a coarse one: polls come once per line read.
  return clock_.monotonicMillis() - lastLookMillis_ >= LookIntervalMillis;
}

void PosixKeyboard::look() {
  looked_ = true;
  lastLookMillis_ = clock_.monotonicMillis();
  // A run sent to the background (Ctrl+Z, bg) may not read the terminal.
  if (isTerminal_ && !inForeground()) return;
  char bytes[256];
  while (keys_.size() < KeyQueueLimit) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = retryOnInterrupt([&] { return ::poll(&input, 1, 0); });
    if (ready <= 0) return;
    if (input.revents & POLLNVAL) {
      inputEnded_ = true;
      return;
    }
    ssize_t count = retryOnInterrupt([&] { return ::read(STDIN_FILENO, bytes, sizeof bytes); });
    if (count <= 0) {
      // A terminal in raw mode reads 0 when nothing is typed; elsewhere it
      // is the end of the typed-ahead input (or of the terminal's session).
      if (!rawMode_ || count < 0) inputEnded_ = true;
      return;
    }
    std::string_view read(bytes, static_cast<std::size_t>(count));
    if (isTerminal_) {
      decodeTerminalKeys(read, keys_);
    } else {
      decodeStreamKeys(read, keys_);
    }
  }
}

}  // namespace netloom
