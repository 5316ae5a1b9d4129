#ifndef NETLOOM_PLATFORM_FILE_NAMES_H_
#define NETLOOM_PLATFORM_FILE_NAMES_H_

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace netloom {

/// A path cut after its last '/' or '\': the directory part, separator
/// included, and the bare name; no directory part without a separator.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts splitPath(std::string_view path);

/// An empty name, or one with a wildcard, names no file (error 64).
bool isBadFileName(std::string_view name);

/// The name as the system wants it: '\' separates directories like '/'.
std::string systemPath(std::string_view name);

/// The existing file that a name means when letter case carries no meaning:
/// the last component upper-cased, then as typed, then the first entry of
/// its directory that matches ignoring case. Directory components are used
/// as typed. Without any match, the name as typed (in system form).
std::string resolveFileName(std::string_view name, FileSystem& fileSystem);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_FILE_NAMES_H_
