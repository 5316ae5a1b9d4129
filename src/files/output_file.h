#ifndef NETLOOM_FILES_OUTPUT_FILE_H_
#define NETLOOM_FILES_OUTPUT_FILE_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace netloom {

/// The routing file. Its new content replaces the old one only when
/// closeFile succeeds; whatever else ends the run leaves the file as it was.
class OutputFile {
 public:
  explicit OutputFile(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

  /// From now on the file is checked as for writing but never created,
  /// and lines go nowhere: a dry run.
  void discardWrites() { discardWrites_ = true; }
  /// From now on a name that is there already, even as a dangling link, is
  /// refused (error 58): the file is only ever written new.
  void refuseExisting() { refuseExisting_ = true; }

  /// Opens the file for its new content; an existing file whose name matches
  /// in any letter case is replaced, a new one gets the name as typed.
  /// Refuses (error 70) a name that is the same file as one of the inputs
  /// (the template, the nodelist), before anything is created.
  void openForOutput(std::string_view name, const std::vector<FileIdentity>& inputFiles);
  /// The text's bytes, then CR LF. Error 61 when the disk is full.
  void writeLine(std::string_view text);
  /// The bytes as they are (a whole nodelist, line ends and Ctrl-Z
  /// included). Error 61 when the disk is full.
  void writeBytes(std::string_view bytes);
  /// Puts the new content in place; reports a failure of the final
  /// write-out (error 61) or of the replacement.
  void closeFile();

 private:
  FileSystem& fileSystem_;
  std::unique_ptr<WritableFile> file_;
  std::string lineBuffer_;
  std::string path_;  // for error reports
  bool discardWrites_ = false;
  bool refuseExisting_ = false;
  bool openDiscarding_ = false;
};

}  // namespace netloom

#endif  // NETLOOM_FILES_OUTPUT_FILE_H_
