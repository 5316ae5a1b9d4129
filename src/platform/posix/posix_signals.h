#ifndef NETLOOM_PLATFORM_POSIX_POSIX_SIGNALS_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_SIGNALS_H_

#include <termios.h>

namespace netloom {

// What a signal that ends the run must undo first: the terminal mode the
// keyboard changed, and the routing file's unfinished new file. The
// handlers do only async-signal-safe work (tcsetattr, unlink, raise).

/// Installs the handlers for every signal whose default ends the process,
/// except those the process was started with ignored (nohup, sh's &).
void installTerminationHandlers();

/// The mode to put back on standard input, or nullptr once restored.
void setTerminalModeToRestore(const termios* mode);

/// The path of the unfinished new file to remove, or nullptr once it is
/// renamed or removed. The text must stay valid while it is set.
void setUnfinishedFile(const char* path);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_SIGNALS_H_
