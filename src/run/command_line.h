#ifndef NETLOOM_RUN_COMMAND_LINE_H_
#define NETLOOM_RUN_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "console/console.h"

namespace netloom {

/// The arguments after the program's name, each as the shell passed it.
using CommandWords = std::vector<std::string>;
CommandWords commandWordsFrom(int argc, const char* const* argv);
/// The words of a command tail: its text between blanks.
CommandWords commandWordsOf(std::string_view commandTail);

/// The arguments after the program's name joined by single blanks, with the
/// blanks at the start removed.
std::string commandTailFrom(int argc, const char* const* argv);

/// What the arguments that begin with '-' ask for before any run: the
/// usage screen, the version row, or a refusal (the first argument that is
/// no option, or a long option without its value). A slash option never
/// begins with '-'.
struct DashArguments {
  bool help = false;     // --help or -h
  bool version = false;  // --version
  std::string refusal;   // the row that names the first refused argument
};
DashArguments readDashArguments(const CommandWords& words);

/// The row that names an unknown '-' argument and shows the slash form.
std::string unknownOptionText(std::string_view argument);

/// The row --version shows: the program's version and the build's.
std::string versionRowText();

/// True when the tail asks for the usage screen: a '?' anywhere.
bool asksForUsage(std::string_view commandTail);
bool asksForUsage(const CommandWords& words);

/// Shows the usage screen; the run ends after it.
void showUsage(Console& console);

/// Applies every option to settings, left to right, and reports on the
/// console: "Ok." or the debug summary, then one row for each word that
/// changed no setting or gave one a doubtful value (also kept in
/// settings.ignoredWords).
void parseCommandLine(const CommandWords& words, Settings& settings, Console& console);
inline void parseCommandLine(std::string_view commandTail, Settings& settings, Console& console) {
  parseCommandLine(commandWordsOf(commandTail), settings, console);
}

}  // namespace netloom

#endif  // NETLOOM_RUN_COMMAND_LINE_H_
