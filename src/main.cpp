/*
 * Builds the POSIX platform objects, bundles them into one Platform and returns runCommandLine's
 * result as the exit status.
 */
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_directory_search.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_terminal.h"
#include "platform/posix/posix_working_directory.h"
#include "run/run_program.h"

int main(int argc, char** argv) {
  netloom::installSignalHandlers();
  netloom::PosixTerminal terminal;
  netloom::PosixClock clock;
  // Order matters: the keyboard takes the clock and the file system the keyboard's address, and
  // destruction in reverse keeps each alive for its user.
  netloom::PosixKeyboard keyboard(clock);
  netloom::PosixDirectorySearch directorySearch;
  netloom::PosixFileSystem fileSystem(&keyboard);
  netloom::Platform platform{terminal,   keyboard, directorySearch,
                             fileSystem, clock,    netloom::posixWorkingDirectory};
  return netloom::runCommandLine(argc, argv, platform);
}
