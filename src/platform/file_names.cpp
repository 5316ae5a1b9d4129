#include "platform/file_names.h"

#include "text/text_ops.h"

namespace netloom {

std::string systemPath(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string resolveFileName(std::string_view name, FileSystem& fileSystem) {
  std::string path = systemPath(name);
  std::size_t slash = path.rfind('/');
  std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return path;

  std::string upper = directory + upperCase(base);
  if (fileSystem.exists(upper)) return upper;
  if (fileSystem.exists(path)) return path;
  for (const std::string& entry : fileSystem.listDirectory(directory)) {
    if (sameTextIgnoringCase(entry, base)) return directory + entry;
  }
  return path;
}

}  // namespace netloom
