#ifndef NETLOOM_FILES_INPUT_FILES_H_
#define NETLOOM_FILES_INPUT_FILES_H_

#include <array>
#include <optional>
#include <string_view>

#include "files/line_reader.h"
#include "platform/platform.h"

namespace netloom {

/// The input files of a run by file number. A file number is free until
/// openForInput takes it and free again after closeFile.
class InputFiles {
 public:
  explicit InputFiles(FileSystem& fileSystem,
                      std::size_t bufferSize = LineReader::DefaultBufferSize);

  /// How a name given to openForInput meets the file system.
  enum class NameCase { Ignored, Exact };

  /// Opens a text file for reading, the name's letter case carrying no
  /// meaning unless the name is one the directory delivered (Exact). Stops
  /// the run with 64 (bad name), 55 (number taken) or the number for the
  /// system's refusal.
  void openForInput(int fileNumber, std::string_view name, NameCase nameCase = NameCase::Ignored);
  /// Error 52 when the number is not open.
  bool atEndOfFile(int fileNumber) { return reader(fileNumber, Location::AtEndOfFile).atEnd(); }
  std::string_view readLine(int fileNumber) {
    return reader(fileNumber, Location::ReadLine).readLine();
  }
  void skipLinesNotStartingWith(int fileNumber, const LineStarts& wanted) {
    reader(fileNumber, Location::ReadLine).skipLinesNotStartingWith(wanted);
  }
  /// LineReader::watchData for an open file.
  void watchData(int fileNumber, DataWatcher* watcher) {
    reader(fileNumber, Location::ReadLine).watchData(watcher);
  }
  /// Closing a number that is not open does nothing.
  void closeFile(int fileNumber);
  /// The identity of an open file, so an output can refuse to overwrite it.
  FileIdentity identity(int fileNumber);

 private:
  static constexpr int HighestFileNumber = 2;
  LineReader& reader(int fileNumber, Location location) {
    if (fileNumber < 0 || fileNumber > HighestFileNumber ||
        !readers_[static_cast<std::size_t>(fileNumber)]) {
      notOpen(location);
    }
    return *readers_[static_cast<std::size_t>(fileNumber)];
  }
  [[noreturn]] static void notOpen(Location location);

  FileSystem& fileSystem_;
  std::size_t bufferSize_;
  std::array<std::optional<LineReader>, HighestFileNumber + 1> readers_;
};

}  // namespace netloom

#endif  // NETLOOM_FILES_INPUT_FILES_H_
