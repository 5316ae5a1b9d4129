#ifndef NETLOOM_RUN_COMMAND_LINE_H_
#define NETLOOM_RUN_COMMAND_LINE_H_

#include <string>
#include <string_view>

#include "base/settings.h"
#include "console/console.h"

namespace netloom {

/// The arguments after the program's name joined by single blanks, with the
/// blanks at the start removed.
std::string commandTailFrom(int argc, const char* const* argv);

/// What the arguments that begin with '-' ask for. They are looked at whole,
/// before the arguments are joined into the tail; a slash option never
/// begins with '-'.
struct DashArguments {
  bool help = false;     // --help or -h: the usage screen
  bool version = false;  // --version
  bool check = false;    // --check: a dry run that reports
  std::string unknown;   // the first other argument that begins with '-'
};
DashArguments readDashArguments(int argc, const char* const* argv);

/// The row that names an unknown '-' argument and shows the slash form.
std::string unknownOptionText(std::string_view argument);

/// The row --version shows: the program's version and the build's.
std::string versionRowText();

/// True when the tail asks for the usage screen: a '?' anywhere.
bool asksForUsage(std::string_view commandTail);

/// Shows the usage screen; the run ends after it.
void showUsage(Console& console);

/// Applies every option of the tail to settings and reports on the console.
void parseCommandLine(std::string_view commandTail, Settings& settings, Console& console);

}  // namespace netloom

#endif  // NETLOOM_RUN_COMMAND_LINE_H_
