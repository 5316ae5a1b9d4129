#ifndef NETLOOM_RUN_COMMAND_LINE_H_
#define NETLOOM_RUN_COMMAND_LINE_H_

#include <string>
#include <string_view>

#include "console/console.h"
#include "base/settings.h"

namespace netloom {

/// The arguments after the program's name joined by single blanks, with the
/// blanks at the start removed.
std::string commandTailFrom(int argc, const char* const* argv);

/// True when the tail asks for the usage screen: a '?' anywhere.
bool asksForUsage(std::string_view commandTail);

/// Shows the usage screen and ends the run. Does not return.
[[noreturn]] void showUsage(Console& console);

/// Applies every option of the tail to settings and reports on the console.
void parseCommandLine(std::string_view commandTail, Settings& settings, Console& console);

}  // namespace netloom

#endif  // NETLOOM_RUN_COMMAND_LINE_H_
