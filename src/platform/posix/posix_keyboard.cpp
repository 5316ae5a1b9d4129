#include "platform/posix/posix_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/key_decoder.h"
#include "platform/posix/posix_signals.h"

namespace netloom {

namespace {

constexpr long long LookIntervalMillis = 10;
constexpr std::size_t KeyQueueLimit = 4096;
termios savedMode;
bool modeChanged = false;

void restoreMode() {
  if (!modeChanged) return;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
  setTerminalModeToRestore(nullptr);
  modeChanged = false;
}

long long monotonicMillis() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

PosixKeyboard::PosixKeyboard() : isTerminal_(::isatty(STDIN_FILENO) == 1) {
  if (isTerminal_ && ::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) {
    // Started in the background (netloom &): touching the terminal would
    // stop the run with SIGTTOU or SIGTTIN, so there is no keyboard.
    isTerminal_ = false;
    inputEnded_ = true;
    return;
  }
  if (!isTerminal_ || ::tcgetattr(STDIN_FILENO, &savedMode) != 0) {
    isTerminal_ = false;
    return;
  }
  termios raw = savedMode;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  setTerminalModeToRestore(&savedMode);
  modeChanged = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  if (!modeChanged) setTerminalModeToRestore(nullptr);
}

PosixKeyboard::~PosixKeyboard() { restoreMode(); }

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
  // A coarse clock costs a few nanoseconds; polls come once per line read.
  return monotonicMillis() - lastLookMillis_ >= LookIntervalMillis;
}

void PosixKeyboard::look() {
  looked_ = true;
  lastLookMillis_ = monotonicMillis();
  char bytes[256];
  while (keys_.size() < KeyQueueLimit) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    if (input.revents & POLLNVAL) {
      inputEnded_ = true;
      return;
    }
    ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A terminal in this mode reads 0 when nothing is typed; elsewhere it
      // is the end of the typed-ahead input.
      if (!isTerminal_) inputEnded_ = true;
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
