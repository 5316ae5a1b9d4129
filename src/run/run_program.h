#ifndef NETLOOM_RUN_RUN_PROGRAM_H_
#define NETLOOM_RUN_RUN_PROGRAM_H_

#include <string_view>

#include "platform/platform.h"
#include "run/mailer_options.h"

namespace netloom {

/// The whole run, in its fixed order. Returns the exit status: 0 after
/// "NETLOOM done." and the usage screen, 1 after a fatal message or Esc,
/// the error number after an error stop.
/// In check mode no file is created or changed, and the findings are shown
/// (exit status 3 when there is one).
/// The mailer options are read from the arguments by runCommandLine.
int runProgram(std::string_view commandTail, Platform& platform, bool checkMode = false,
               const MailerWords& mailer = {});

/// The program from its arguments: --help and -h show the usage screen,
/// --version its row (exit 0), --check makes the run a dry run, and any
/// other argument that begins with '-' is refused with exit status 2 before
/// any file is touched. Otherwise the arguments joined into the command
/// tail go to runProgram.
int runCommandLine(int argc, const char* const* argv, Platform& platform);

}  // namespace netloom

#endif  // NETLOOM_RUN_RUN_PROGRAM_H_
