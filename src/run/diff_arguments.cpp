/*
 * Sorts the arguments in one pass into files, rest and the first misused one, and builds the row
 * for the latter.
 */
#include "run/diff_arguments.h"

#include <string_view>

namespace netloom {

DiffArguments takeDiffArguments(int argc, const char* const* argv) {
  constexpr std::string_view Option = "--apply-diff";
  DiffArguments taken;
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (i == 0 || !argument.starts_with(Option)) {
      taken.rest.push_back(argv[i]);
      continue;
    }
    std::string_view rest = argument.substr(Option.size());
    // For "--apply-diffs=x" the remainder is "s=x", so it counts as misuse and does not go to
    // rest.
    if (rest.size() > 1 && rest[0] == '=') {
      taken.files.emplace_back(rest.substr(1));
    } else if (taken.misused.empty()) {
      taken.misused = argument;
    }
  }
  return taken;
}

std::string diffMisuseText(const std::string& argument) {
  return "Option " + argument + " needs a file, as in --apply-diff=NODEDIFF.123";
}

}  // namespace netloom
