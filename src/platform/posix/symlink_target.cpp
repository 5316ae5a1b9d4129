/*
 * Resolves the links in a path's last component by hand, one lstat and readlink a hop, so the
 * result may name a file that does not exist yet.
 */
#include "platform/posix/symlink_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_names.h"

namespace netloom {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int MaxLinksFollowed = 40;

}  // namespace

std::optional<std::string> symlinkTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops <= MaxLinksFollowed; ++hops) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096), '\0');
    ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) return current;
    link.resize(static_cast<std::size_t>(length));
    // A relative link counts from the directory that holds it: /a/x linking to y becomes /a/y.
    current = link.starts_with('/') ? link : splitPath(current).directory + link;
  }
  return std::nullopt;
}

}  // namespace netloom
