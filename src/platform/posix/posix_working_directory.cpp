#include "platform/posix/posix_working_directory.h"

#include <unistd.h>

#include <memory>

namespace netloom {

std::string posixWorkingDirectory() {
  // getcwd with a null buffer allocates one of the size the path needs.
  std::unique_ptr<char, decltype(&::free)> path(::getcwd(nullptr, 0), &::free);
  return path ? std::string(path.get()) : std::string();
}

}  // namespace netloom
