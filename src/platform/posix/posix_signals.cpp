#include "platform/posix/posix_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace netloom {

namespace {

// Every signal whose default action ends the process and that can arrive
// from outside.
constexpr int TerminatingSignals[] = {
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
    SIGXFSZ,   SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,  SIGTRAP, SIGABRT,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int StopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

termios savedMode;
termios rawMode;
volatile sig_atomic_t rawWanted = 0;  // the keyboard runs in raw mode
volatile sig_atomic_t rawActive = 0;  // the terminal is in raw mode now
const char* volatile unfinishedFile = nullptr;

// Changes the mode only from the foreground: from the background the change
// would stop the process or disturb the job that owns the terminal.
void setModeIfForeground(const termios& mode) {
  if (inForeground()) ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

void giveTerminalBack() {
  if (!rawActive) return;
  setModeIfForeground(savedMode);
  rawActive = 0;
}

void undoAndRaise(int signalNumber) {
  giveTerminalBack();
  if (const char* path = unfinishedFile) ::unlink(path);
  // The default action then ends the process, so the exit status stays
  // 128 + the signal's number.
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

struct sigaction handlerAction(void (*handler)(int), const sigset_t& mask) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = SA_RESTART;
  return action;
}

void install(int signalNumber, void (*handler)(int), const sigset_t& mask) {
  struct sigaction action = handlerAction(handler, mask);
  ::sigaction(signalNumber, &action, nullptr);
}

/// Installs the handler unless the process was started with the signal
/// ignored (nohup, sh's &): then it stays ignored. One call in the usual case.
void installUnlessIgnored(int signalNumber, void (*handler)(int), const sigset_t& mask) {
  struct sigaction action = handlerAction(handler, mask);
  struct sigaction previous {};
  if (::sigaction(signalNumber, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
    ::sigaction(signalNumber, &previous, nullptr);
  }
}

sigset_t handledSignals() {
  sigset_t mask;
  sigemptyset(&mask);
  for (int s : TerminatingSignals) sigaddset(&mask, s);
  for (int s : StopSignals) sigaddset(&mask, s);
  sigaddset(&mask, SIGCONT);
  return mask;
}

void stopAfterGivingTerminalBack(int signalNumber) {
  int savedErrno = errno;
  giveTerminalBack();
  ::signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  ::raise(signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the process stops here
  // Continued: back in the handler's hands.
  install(signalNumber, stopAfterGivingTerminalBack, handledSignals());
  errno = savedErrno;
}

void takeRawModeUpAgain(int) {
  int savedErrno = errno;
  if (rawWanted && !rawActive && inForeground()) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &rawMode);
    rawActive = 1;
  }
  errno = savedErrno;
}

}  // namespace

void installSignalHandlers() {
  ::signal(SIGPIPE, SIG_IGN);  // a console that went away is no reason to stop
  sigset_t mask = handledSignals();
  for (int s : TerminatingSignals) installUnlessIgnored(s, undoAndRaise, mask);
  for (int s : StopSignals) installUnlessIgnored(s, stopAfterGivingTerminalBack, mask);
  install(SIGCONT, takeRawModeUpAgain, mask);
}

bool inForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

HandledSignalsBlocked::HandledSignalsBlocked() {
  sigset_t mask = handledSignals();
  ::sigprocmask(SIG_BLOCK, &mask, &previous_);
}

HandledSignalsBlocked::~HandledSignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void enterRawMode(const termios& saved, const termios& raw) {
  HandledSignalsBlocked blocked;
  savedMode = saved;
  rawMode = raw;
  rawWanted = 1;
  rawActive = ::tcsetattr(STDIN_FILENO, TCSANOW, &rawMode) == 0;
}

void leaveRawMode() {
  HandledSignalsBlocked blocked;
  rawWanted = 0;
  giveTerminalBack();
}

void setUnfinishedFile(const char* path) { unfinishedFile = path; }

}  // namespace netloom
