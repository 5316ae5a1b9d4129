#ifndef NETLOOM_FILES_LINE_READER_H_
#define NETLOOM_FILES_LINE_READER_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_end_mask.h"
#include "files/line_start_scan.h"
#include "platform/platform.h"
#include "text/text_ops.h"

namespace netloom {

/// Is handed the data bytes of a file as a LineReader passes them: each byte
/// once, in order, up to the first Ctrl-Z (the Ctrl-Z not included).
class DataWatcher {
 public:
  virtual ~DataWatcher() = default;
  virtual void take(std::string_view bytes) = 0;
};

/// Splits a file into lines: CR LF, a lone CR and a lone LF each end a line
/// (CR LF also across two reads), and the first Ctrl-Z ends the data (it is
/// found on the way, with the line ends). Whole buffers are scanned; a line
/// is copied only when it spans two reads.
class LineReader {
 public:
  // Twice the size reads no faster from the page cache, and the first reads
  // of a small list touch half the pages.
  static constexpr std::size_t DefaultBufferSize = 128 * 1024;

  /// name is the file's name for error reports.
  explicit LineReader(std::unique_ptr<ReadableFile> file,
                      std::size_t bufferSize = DefaultBufferSize, std::string name = {});

  /// True when no more data can be read.
  bool atEnd() {
    return position_ < end_ && buffer_[position_] != CtrlZ ? false : atEndAfterRefill();
  }

  /// The next line, valid until the next readLine (atEnd may refill the
  /// buffer, so a line that ends the buffer is handed out as a copy). Stops
  /// the run with error 62 when no data is left and 15 for a line beyond
  /// MaxTextLength.
  std::string_view readLine() {
    // Most lines lie whole inside the buffer with their line end and the
    // next line's start; they are handed out in place, without a call or a
    // copy.
    std::size_t lineEnd;
    if (nextLineEnd(lineEnd) && lineEnd + 2 < end_ && lineEnd - position_ <= MaxTextLength) {
      std::string_view line(buffer_.get() + position_, lineEnd - position_);
      position_ = afterLineEnd(lineEnd);
      return line;
    }
    return readLineAcrossReads();
  }

  /// Moves past whole lines in the buffer that begin with none of wanted.
  /// It may stop early, but never passes over a line that begins with one
  /// of them, the last line of the data, or a line too long to read (which
  /// readLine then reports).
  void skipLinesNotStartingWith(const LineStarts& wanted);

  /// From the current position on, every data byte the reader passes goes
  /// to watcher as well, in the pieces of whole buffers; the last piece when
  /// the end of the data is found. watcher must outlive the reading.
  void watchData(DataWatcher* watcher);

  const ReadableFile& file() const { return *file_; }

 private:
  bool fill();
  bool atEndAfterRefill();
  std::string_view readLineAcrossReads();
  /// The next CR or LF at or after position_ in the buffer, from the bit
  /// masks of whole 64-byte blocks; false when the buffer holds none. The LF
  /// of a CR LF already consumed lies before position_ and is passed over. A
  /// Ctrl-Z met first ends the data there.
  bool nextLineEnd(std::size_t& at) {
    do {
      while (endMask_ == 0) {
        blockStart_ += LineEndBlock;
        if (blockStart_ >= end_) return false;
        endMask_ = lineEndMask(buffer_.get() + blockStart_, end_ - blockStart_);
      }
      at = blockStart_ + static_cast<std::size_t>(std::countr_zero(endMask_));
      endMask_ &= endMask_ - 1;
    } while (at < position_);
    if (buffer_[at] != CtrlZ) return true;
    endDataAt(at);
    return false;
  }
  /// Nothing from `at` on is data.
  void endDataAt(std::size_t at) {
    end_ = at;
    dataEnded_ = true;
    endMask_ = 0;
    if (watcher_) handWatched();
  }
  /// The bytes from watchedFrom_ to the end of the buffer's data.
  void handWatched();
  /// Where the next line starts, for a line end inside the buffer with at
  /// least one byte behind it.
  std::size_t afterLineEnd(std::size_t lineEnd) const {
    return lineEnd + (buffer_[lineEnd] == '\r' && buffer_[lineEnd + 1] == '\n' ? 2 : 1);
  }
  /// Restarts the block scan at position_, after a refill or a slow read.
  void rescanFromPosition();

  [[noreturn]] void stop(ErrorNumber number) const;

  std::unique_ptr<ReadableFile> file_;
  std::string name_;
  std::size_t capacity_;
  std::unique_ptr<char[], void (*)(void*)> buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool dataEnded_ = false;      // physical end reached or Ctrl-Z seen
  bool skipLineFeed_ = false;   // the last buffer ended with a CR
  std::string carry_;           // a line that spans reads
  std::size_t blockStart_ = 0;  // the 64-byte block endMask_ describes
  std::uint64_t endMask_ = 0;   // its CRs and LFs not yet handed out
  DataWatcher* watcher_ = nullptr;
  std::size_t watchedFrom_ = 0;      // the first byte of the buffer not yet watched
  bool watchAfterLineFeed_ = false;  // watching began between a CR and its LF
};

}  // namespace netloom

#endif  // NETLOOM_FILES_LINE_READER_H_
