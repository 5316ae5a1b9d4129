#ifndef NETLOOM_PLATFORM_POSIX_POSIX_DIRECTORY_SEARCH_H_
#define NETLOOM_PLATFORM_POSIX_POSIX_DIRECTORY_SEARCH_H_

#include <dirent.h>

#include <optional>
#include <string>

#include "platform/platform.h"

namespace netloom {

/// readdir in the directory's own order, filtered by a DOS-style pattern;
/// holds one match at a time, so the number of entries has no limit.
class PosixDirectorySearch final : public DirectorySearch {
 public:
  ~PosixDirectorySearch() override;

  bool beginSearch(std::string_view pattern) override;
  bool searchFinished() override { return !current_.has_value(); }
  std::string nextName() override;

 private:
  void advance();
  void close();

  DIR* directory_ = nullptr;
  std::string directoryPath_;
  std::string pattern_;
  std::optional<std::string> current_;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_POSIX_POSIX_DIRECTORY_SEARCH_H_
