#ifndef NETLOOM_PLATFORM_POSIX_POSIX_WORKING_DIRECTORY_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_WORKING_DIRECTORY_H_

#include <string>

namespace netloom {

/// The process's current directory, where a name without a directory part
/// is looked for; empty when the system cannot say (removed meanwhile).
std::string posixWorkingDirectory();

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_WORKING_DIRECTORY_H_
