/*
 * Walks one directory and hands out the names that match a pattern, directories marked by a
 * trailing backslash. The search stays one match ahead: beginSearch already fetches the first into
 * current_, and nextName returns that one and fetches the next. An empty current_ therefore means
 * the end.
 */
#include "platform/posix/posix_directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_names.h"
#include "platform/wildcard.h"

namespace netloom {

PosixDirectorySearch::~PosixDirectorySearch() { close(); }

void PosixDirectorySearch::close() {
  if (directory_ != nullptr) ::closedir(directory_);
  directory_ = nullptr;
  current_.reset();
}

bool PosixDirectorySearch::beginSearch(std::string_view pattern) {
  close();
  std::string path = systemPath(pattern);
  if (path.empty()) return false;
  PathParts parts = splitPath(path);
  directoryPath_ = parts.directory.empty() ? "." : parts.directory;
  pattern_ = parts.name;
  if (pattern_.empty()) return false;
  directory_ = ::opendir(directoryPath_.c_str());
  if (directory_ == nullptr) return false;
  advance();
  return current_.has_value();
}

std::string PosixDirectorySearch::nextName() {
  std::string name = current_.value_or("");
  advance();
  return name;
}

void PosixDirectorySearch::advance() {
  current_.reset();
  if (directory_ == nullptr) return;
  while (const dirent* entry = ::readdir(directory_)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || !matchesWildcard(pattern_, name)) continue;
    bool isDirectory = entry->d_type == DT_DIR;
    // Here d_type does not settle it. With flags 0 fstatat follows a link, so a link to a
    // directory is marked too, while a dangling one passes as a file.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat status {};
      isDirectory =
          ::fstatat(::dirfd(directory_), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
    }
    current_ = isDirectory ? name + "\\" : name;
    return;
  }
}

}  // namespace netloom
