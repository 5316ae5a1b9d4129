#ifndef NETLOOM_FILES_OUTPUT_FILE_H_
#define NETLOOM_FILES_OUTPUT_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace netloom {

/// The routing file. Every line goes to the system as it is written, so
/// whatever stops the run, the lines written so far are in the file.
class OutputFile {
 public:
  explicit OutputFile(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

  /// Creates or truncates the file; an existing file whose name matches in
  /// any letter case is reused, a new one gets the name as typed. Refuses
  /// (error 70) a name that is the same file as protectedFile, the open
  /// template, before anything is truncated.
  void openForOutput(int fileNumber, std::string_view name, const FileIdentity& protectedFile);
  /// The text's bytes, then CR LF. Error 61 when the disk is full.
  void writeLine(int fileNumber, std::string_view text);
  /// Closing reports a failure of the final write-out (error 61).
  void closeFile(int fileNumber);

 private:
  static constexpr int FileNumber = 2;

  FileSystem& fileSystem_;
  std::unique_ptr<WritableFile> file_;
  std::string lineBuffer_;
};

}  // namespace netloom

#endif  // NETLOOM_FILES_OUTPUT_FILE_H_
