#include "platform/posix/posix_signals.h"

#include <signal.h>
#include <unistd.h>

namespace netloom {

namespace {

// Every signal whose default action ends the process and that can arrive
// from outside; SIGPIPE is left to the console, which ignores it.
constexpr int TerminatingSignals[] = {
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
    SIGXFSZ,   SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,  SIGTRAP, SIGABRT,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

termios modeToRestore;
volatile sig_atomic_t restoreMode = 0;
const char* volatile unfinishedFile = nullptr;

void undoRun() {
  if (restoreMode) ::tcsetattr(STDIN_FILENO, TCSANOW, &modeToRestore);
  if (const char* path = unfinishedFile) ::unlink(path);
}

// Undo, then let the signal do what it always does, so the exit status
// stays 128 + the signal's number.
void undoAndRaise(int signalNumber) {
  undoRun();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

}  // namespace

void installTerminationHandlers() {
  struct sigaction action {};
  action.sa_handler = undoAndRaise;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : TerminatingSignals) sigaddset(&action.sa_mask, signalNumber);
  for (int signalNumber : TerminatingSignals) {
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      continue;
    }
    ::sigaction(signalNumber, &action, nullptr);
  }
}

void setTerminalModeToRestore(const termios* mode) {
  restoreMode = 0;
  if (mode == nullptr) return;
  modeToRestore = *mode;
  restoreMode = 1;
}

void setUnfinishedFile(const char* path) { unfinishedFile = path; }

}  // namespace netloom
