#ifndef NETLOOM_RUN_DIFF_ARGUMENTS_H_
#define NETLOOM_RUN_DIFF_ARGUMENTS_H_

#include <string>
#include <vector>

namespace netloom {

/// The --apply-diff=FILE arguments taken out of the command line, before the
/// others are looked at: a file name is no option, and a '?' in it asks for
/// no usage screen.
struct DiffArguments {
  std::vector<std::string> files;  // in the order given
  std::vector<const char*> rest;   // the other arguments, the program's name first
  std::string misused;             // an --apply-diff without a file, when there is one
};
DiffArguments takeDiffArguments(int argc, const char* const* argv);

/// The row for a misused --apply-diff.
std::string diffMisuseText(const std::string& argument);

}  // namespace netloom

#endif  // NETLOOM_RUN_DIFF_ARGUMENTS_H_
