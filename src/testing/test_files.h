#ifndef NETLOOM_TESTING_TEST_FILES_H_
#define NETLOOM_TESTING_TEST_FILES_H_

// What the unit tests, the end-to-end tests and the fuzz targets share: text
// files built from lines, a reading of line ends done independently of the
// line reader, and a scratch directory.

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace netloom::testing {

/// The bytes of a file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

/// The lines, each ended with CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct ReferenceLines {
  std::vector<std::string> lines;
  bool tooLong = false;  // the line after the last one is longer than the limit
};

/// The lines of a text file: the first Ctrl-Z ends the data, CR LF, a lone
/// CR and a lone LF each end a line, and a last line without a line end
/// counts. A line longer
/// than limit ends the reading.
inline ReferenceLines referenceLines(std::string_view bytes, std::size_t limit) {
  std::string_view data = bytes.substr(0, bytes.find('\x1A'));
  ReferenceLines reading;
  std::string line;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '\r' && data[i] != '\n') {
      line += data[i];
      continue;
    }
    if (line.size() > limit) break;
    reading.lines.push_back(line);
    line.clear();
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
  }
  if (line.size() > limit) {
    reading.tooLong = true;
  } else if (!line.empty()) {
    reading.lines.push_back(line);
  }
  return reading;
}

/// A fresh directory under $TMPDIR (else /tmp), removed with everything in
/// it, also what a test made unreadable.
class TempDirectory {
 public:
  TempDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/netloom-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    path_ = pattern;
    ::chmod(path_.c_str(), 0777);  // so a test may run netloom as another user
  }
  ~TempDirectory() {
    makeRemovable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string pathOf(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(pathOf(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string read(const std::string& name) const { return readFile(pathOf(name)); }
  bool exists(const std::string& name) const {
    struct stat status {};
    return ::lstat(pathOf(name).c_str(), &status) == 0;
  }
  /// The names in the directory, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  static void makeRemovable(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (!fs::is_directory(fs::symlink_status(path, ignored))) return;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(path, ignored)) makeRemovable(entry.path());
  }

  std::string path_;
};

}  // namespace netloom::testing

#endif  // NETLOOM_TESTING_TEST_FILES_H_
