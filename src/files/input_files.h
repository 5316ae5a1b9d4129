#ifndef NETLOOM_FILES_INPUT_FILES_H_
#define NETLOOM_FILES_INPUT_FILES_H_

#include <array>
#include <optional>
#include <string_view>

#include "files/line_reader.h"
#include "platform/platform.h"

namespace netloom {

/// The texts a run reads, each through its own reader; a run that applies
/// a difference file reads it beside the old nodelist.
enum class InputFile { Nodelist, Template, DifferenceFile };

/// The input files of a run by name. A reader is free until openForInput
/// takes it and free again after closeFile.
class InputFiles {
 public:
  explicit InputFiles(FileSystem& fileSystem,
                      std::size_t bufferSize = LineReader::DefaultBufferSize);

  /// How a name given to openForInput meets the file system.
  enum class NameCase { Ignored, Exact };

  /// Opens a text file for reading, the name's letter case carrying no
  /// meaning unless the name is one the directory delivered (Exact). Stops
  /// the run with 64 (bad name), 55 (reader taken) or the number for the
  /// system's refusal.
  void openForInput(InputFile which, std::string_view name, NameCase nameCase = NameCase::Ignored);
  /// Error 52 when the reader is not open.
  bool atEndOfFile(InputFile which) { return reader(which, Location::AtEndOfFile).atEnd(); }
  std::string_view readLine(InputFile which) {
    return reader(which, Location::ReadLine).readLine();
  }
  void skipLinesNotStartingWith(InputFile which, const LineStarts& wanted) {
    reader(which, Location::ReadLine).skipLinesNotStartingWith(wanted);
  }
  /// LineReader::watchData for an open reader.
  void watchData(InputFile which, DataWatcher* watcher) {
    reader(which, Location::ReadLine).watchData(watcher);
  }
  /// Closing a reader that is not open does nothing.
  void closeFile(InputFile which);
  /// The identity of an open file, so an output can refuse to overwrite it.
  FileIdentity identity(InputFile which) {
    return reader(which, Location::ReadLine).file().identity();
  }

 private:
  std::optional<LineReader>& slot(InputFile which) {
    return readers_[static_cast<std::size_t>(which)];
  }
  LineReader& reader(InputFile which, Location location) {
    std::optional<LineReader>& r = slot(which);
    if (!r) notOpen(location);
    return *r;
  }
  [[noreturn]] static void notOpen(Location location);

  FileSystem& fileSystem_;
  std::size_t bufferSize_;
  std::array<std::optional<LineReader>, 3> readers_;
};

}  // namespace netloom

#endif  // NETLOOM_FILES_INPUT_FILES_H_
