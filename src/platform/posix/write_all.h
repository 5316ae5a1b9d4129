#ifndef NETLOOM_PLATFORM_POSIX_WRITE_ALL_H_
#define NETLOOM_PLATFORM_POSIX_WRITE_ALL_H_

#include <optional>
#include <string_view>

#include "base/error_numbers.h"

namespace netloom {

/// Writes every byte to the descriptor, however many calls that takes, or
/// reports why not (a write that stores nothing is a full disk).
std::optional<ErrorNumber> writeAll(int fd, std::string_view bytes);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_WRITE_ALL_H_
