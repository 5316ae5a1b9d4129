#ifndef NETLOOM_PLATFORM_POSIX_POSIX_SIGNALS_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_SIGNALS_H_

#include <signal.h>
#include <termios.h>

namespace netloom {

// The process's signal handling, and the two things a signal must undo
// before the process ends or stops: the terminal mode the keyboard set, and
// the routing file's unfinished new file. The handlers do async-signal-safe
// work only (tcgetpgrp, tcsetattr, unlink, sigaction, raise).

/// Installs the handlers: every signal whose default ends the process
/// undoes the run and ends it with that signal (except those the process
/// was started with ignored, as by nohup); SIGTSTP, SIGTTIN and SIGTTOU
/// give the terminal back before the process stops; SIGCONT takes the raw
/// mode up again when the run is in the foreground. SIGPIPE is ignored.
void installSignalHandlers();

/// True when the process is in the terminal's foreground process group.
bool inForeground();

/// Puts standard input into raw mode, keeping saved to restore.
void enterRawMode(const termios& saved, const termios& raw);
/// Puts the saved mode back, if raw mode is on, and forgets both.
void leaveRawMode();

/// While it lives, the handled signals wait: a file created and registered
/// meanwhile is registered before any handler can run, so none leaves it.
class HandledSignalsBlocked {
 public:
  HandledSignalsBlocked();
  ~HandledSignalsBlocked();
  HandledSignalsBlocked(const HandledSignalsBlocked&) = delete;
  HandledSignalsBlocked& operator=(const HandledSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

/// The path of the unfinished new file to remove, or nullptr once it is
/// renamed or removed. The text must stay valid while it is set.
void setUnfinishedFile(const char* path);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_SIGNALS_H_
