#ifndef NETLOOM_PLATFORM_POSIX_DIRECTORY_SYNC_H_
#define NETLOOM_PLATFORM_POSIX_DIRECTORY_SYNC_H_

#include <optional>
#include <string>

#include "base/error_numbers.h"

namespace netloom {

/// Puts a directory's entries on disk, so that a rename in it survives a
/// power loss: without it the directory may come back holding the old
/// entry, or a name for an empty file. "" is the current directory.
/// fsync is the call to sync with.
std::optional<ErrorNumber> syncDirectory(const std::string& directory, int (*fsync)(int));

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_DIRECTORY_SYNC_H_
