/*
 * Splits, checks and converts file names, and finds the existing file a name means.
 * resolveFileName converts separators first, so the later steps see '/' only.
 */
#include "platform/file_names.h"

#include "text/text_ops.h"

namespace netloom {

PathParts splitPath(std::string_view path) {
  std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, separator + 1)), std::string(path.substr(separator + 1))};
}

bool isBadFileName(std::string_view name) {
  return name.empty() || name.find_first_of("*?") != std::string_view::npos;
}

std::string systemPath(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string resolveFileName(std::string_view name, FileSystem& fileSystem) {
  std::string path = systemPath(name);
  auto [directory, base] = splitPath(path);
  // A name ending in a separator has no last component to match.
  if (base.empty()) return path;

  // For "sub\route.fd" this tries "sub/ROUTE.FD".
  std::string upper = directory + upperCase(base);
  if (fileSystem.exists(upper)) return upper;
  if (fileSystem.exists(path)) return path;
  for (const std::string& entry : fileSystem.listDirectory(directory)) {
    // Listed entries are bare names, so the directory part goes back in front.
    if (sameTextIgnoringCase(entry, base)) return directory + entry;
  }
  return path;
}

}  // namespace netloom
