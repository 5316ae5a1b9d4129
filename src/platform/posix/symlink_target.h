#ifndef NETLOOM_PLATFORM_POSIX_SYMLINK_TARGET_H_
#define NETLOOM_PLATFORM_POSIX_SYMLINK_TARGET_H_

#include <optional>
#include <string>

namespace netloom {

/// The file a path finally names: symbolic links in its last component are
/// followed, also to a target that does not exist yet, so a link stays a
/// link when its target is replaced. Nothing for a loop of links (or a
/// chain longer than the system's limit).
std::optional<std::string> symlinkTarget(const std::string& path);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_SYMLINK_TARGET_H_
