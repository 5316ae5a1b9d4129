/*
 * Separates a findings file name from the other arguments in one pass; argv[0] stays an argument
 * whatever it holds, and the kept pointers are argv's own.
 */
#include "run/findings_option.h"

#include <string_view>

namespace netloom {

FindingsOption takeFindingsOption(int argc, const char* const* argv) {
  constexpr std::string_view Prefix = "--findings=";
  FindingsOption option;
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (i > 0 && argument.starts_with(Prefix) && argument.size() > Prefix.size()) {
      option.file.assign(argument.substr(Prefix.size()));  // the last one counts
    } else {
      option.arguments.push_back(argv[i]);
    }
  }
  return option;
}

}  // namespace netloom
