#ifndef NETLOOM_RUN_RUN_PROGRAM_H_
#define NETLOOM_RUN_RUN_PROGRAM_H_

#include <string_view>

#include "platform/platform.h"

namespace netloom {

/// The whole run, in its fixed order. Returns the exit status: 0 after
/// "NETLOOM done." and the usage screen, 1 after a fatal message or Esc,
/// the error number after an error stop.
int runProgram(std::string_view commandTail, Platform& platform);

}  // namespace netloom

#endif  // NETLOOM_RUN_RUN_PROGRAM_H_
