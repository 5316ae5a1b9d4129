#ifndef NETLOOM_NODELIST_LINE_READER_H_
#define NETLOOM_NODELIST_LINE_READER_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace netloom {

/// Splits a file into lines: CR or CR LF ends a line (also across two reads),
/// a lone LF is an ordinary character, and the first Ctrl-Z ends the data.
/// Whole buffers are scanned; a line is copied only when it spans two reads.
class LineReader {
 public:
  static constexpr std::size_t DefaultBufferSize = 256 * 1024;

  explicit LineReader(std::unique_ptr<ReadableFile> file,
                      std::size_t bufferSize = DefaultBufferSize);

  /// True when no more data can be read.
  bool atEnd();
  /// The next line, valid until the next call. Stops the run with error 62
  /// when no data is left and 15 for a line beyond MaxTextLength.
  std::string_view readLine();

  const ReadableFile& file() const { return *file_; }

 private:
  bool fill();

  std::unique_ptr<ReadableFile> file_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool dataEnded_ = false;  // physical end reached or Ctrl-Z seen
  bool skipLineFeed_ = false;  // the last buffer ended with a CR
  std::string carry_;          // a line that spans reads
};

}  // namespace netloom

#endif  // NETLOOM_NODELIST_LINE_READER_H_
