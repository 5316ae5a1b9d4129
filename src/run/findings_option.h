#ifndef NETLOOM_RUN_FINDINGS_OPTION_H_
#define NETLOOM_RUN_FINDINGS_OPTION_H_

#include <string>
#include <vector>

namespace netloom {

/// --findings=FILE taken out of the arguments: the file (empty when none
/// was given) and the other arguments, the program's name first. Any other
/// form of it stays among the arguments, to be refused with the unknown
/// ones.
struct FindingsOption {
  std::string file;
  std::vector<const char*> arguments;
};
FindingsOption takeFindingsOption(int argc, const char* const* argv);

}  // namespace netloom

#endif  // NETLOOM_RUN_FINDINGS_OPTION_H_
