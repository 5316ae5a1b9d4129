#ifndef NETLOOM_RUN_RUN_PROGRAM_H_
#define NETLOOM_RUN_RUN_PROGRAM_H_

#include <string_view>

#include "platform/platform.h"
#include "run/command_line.h"

namespace netloom {

/// The whole run, in its fixed order. Returns the exit status: 0 after
/// "NETLOOM done." and the usage screen, 1 after a fatal message or Esc,
/// the error number after an error stop.
/// In check mode no routing file is created or changed, and the problems
/// and notes are shown (exit status 3 when there is a problem), and written
/// to the findings file when one is named.
int runProgram(const CommandWords& commandWords, Platform& platform, bool checkMode = false);
/// The same for a command tail, its words taken between blanks.
int runProgram(std::string_view commandTail, Platform& platform, bool checkMode = false);

/// The program from its arguments: --help and -h show the usage screen,
/// --version its row (exit 0), and an argument that begins with '-' and is
/// no long option, or a long option without its value, is refused with exit
/// status 2 before any file is touched. Otherwise the arguments go to
/// runProgram.
int runCommandLine(int argc, const char* const* argv, Platform& platform);

}  // namespace netloom

#endif  // NETLOOM_RUN_RUN_PROGRAM_H_
