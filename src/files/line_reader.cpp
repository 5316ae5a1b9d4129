#include "files/line_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "base/run_end.h"
#include "files/line_start_scan.h"
#include "text/text_ops.h"

namespace netloom {

namespace {
constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr std::size_t PageSize = 4096;

std::size_t roundUpToPage(std::size_t size) { return (size + PageSize - 1) / PageSize * PageSize; }

/// The first CR, LF or Ctrl-Z of the bytes, or nullptr.
const char* findLineEnd(const char* start, std::size_t size) {
  const char* first = nullptr;
  for (char c : {CarriageReturn, LineFeed, CtrlZ}) {
    std::size_t before = first ? static_cast<std::size_t>(first - start) : size;
    if (const void* found = std::memchr(start, c, before)) first = static_cast<const char*>(found);
  }
  return first;
}

/// No more than a regular file holds, with a byte to see its end, but the
/// whole page it takes anyway: a file that grows after it was opened is
/// not then read a byte at a time.
std::size_t capacityFor(std::size_t bufferSize, std::optional<std::size_t> fileSize) {
  if (!fileSize) return bufferSize;
  return std::min(bufferSize, roundUpToPage(*fileSize + 1 + LineEndBlock) - LineEndBlock);
}
}  // namespace

LineReader::LineReader(std::unique_ptr<ReadableFile> file, std::size_t bufferSize, std::string name)
    : file_(std::move(file)),
      name_(std::move(name)),
      // Page-aligned, so the kernel copies whole pages straight into it, with
      // room behind the end for the last 64-byte block of the line-end scan.
      capacity_(capacityFor(bufferSize, file_->size())),
      buffer_(
          static_cast<char*>(std::aligned_alloc(PageSize, roundUpToPage(capacity_ + LineEndBlock))),
          std::free) {
  if (!buffer_) throw std::bad_alloc();
}

void LineReader::stop(ErrorNumber number) const {
  stopWithError(number, Location::ReadLine, name_);
}

void LineReader::watchData(DataWatcher* watcher) {
  watcher_ = watcher;
  watchedFrom_ = position_;
  // The LF that ends a CR LF across two reads belongs to the line before.
  watchAfterLineFeed_ = skipLineFeed_;
}

void LineReader::handWatched() {
  if (end_ > watchedFrom_)
    watcher_->take(std::string_view(buffer_.get() + watchedFrom_, end_ - watchedFrom_));
  watchedFrom_ = end_;
}

bool LineReader::fill() {
  if (dataEnded_) return false;
  if (watcher_) handWatched();
  ReadResult result = file_->read(buffer_.get(), capacity_);
  if (result.error) stop(*result.error);
  position_ = 0;
  end_ = result.count;
  watchedFrom_ = 0;
  if (end_ == 0) {
    dataEnded_ = true;
    return false;
  }
  if (skipLineFeed_ && end_ > 0 && buffer_[0] == LineFeed) position_ = 1;
  skipLineFeed_ = false;
  if (watchAfterLineFeed_) watchedFrom_ = position_;
  watchAfterLineFeed_ = false;
  rescanFromPosition();
  return true;
}

void LineReader::rescanFromPosition() {
  blockStart_ = position_ / LineEndBlock * LineEndBlock;
  endMask_ = blockStart_ < end_ ? lineEndMask(buffer_.get() + blockStart_, end_ - blockStart_) >>
                                      (position_ - blockStart_) << (position_ - blockStart_)
                                : 0;
}

void LineReader::skipLinesNotStartingWith(const LineStarts& wanted) {
  if (position_ >= end_ || wanted.mayBeginAt(buffer_.get(), position_, end_)) return;
  SkipResult skipped = skipToWantedLineStart(buffer_.get(), position_, end_, wanted, MaxTextLength);
  position_ = skipped.lineStart;
  if (skipped.dataEnd < end_) endDataAt(skipped.dataEnd);
  rescanFromPosition();
}

bool LineReader::atEndAfterRefill() {
  while (position_ == end_) {
    if (!fill()) return true;
  }
  if (buffer_[position_] != CtrlZ) return false;
  endDataAt(position_);
  return true;
}

std::string_view LineReader::readLineAcrossReads() {
  if (atEnd()) stop(ErrorNumber::InputPastEnd);
  bool spansReads = false;
  while (true) {
    const char* start = buffer_.get() + position_;
    std::size_t available = end_ - position_;
    const char* lineEnd = findLineEnd(start, available);
    if (lineEnd != nullptr && *lineEnd == CtrlZ) {
      endDataAt(static_cast<std::size_t>(lineEnd - buffer_.get()));
      available = end_ - position_;
      lineEnd = nullptr;
    }
    if (lineEnd != nullptr) {
      std::size_t length = static_cast<std::size_t>(lineEnd - start);
      position_ += length + 1;
      if (*lineEnd == CarriageReturn) {
        if (position_ < end_) {
          if (buffer_[position_] == LineFeed) ++position_;
        } else {
          skipLineFeed_ = true;
        }
      }
      rescanFromPosition();
      std::string_view piece(start, length);
      if (!spansReads) {
        if (length > MaxTextLength) stop(ErrorNumber::TextTooLong);
        if (position_ < end_) return piece;
        // The next atEnd refills the buffer under this line: keep a copy.
        carry_.assign(piece);
        return carry_;
      }
      if (carry_.size() + length > MaxTextLength) {
        stop(ErrorNumber::TextTooLong);
      }
      carry_.append(piece);
      return carry_;
    }
    if (!spansReads) carry_.clear();
    spansReads = true;
    if (carry_.size() + available > MaxTextLength) {
      stop(ErrorNumber::TextTooLong);
    }
    carry_.append(start, available);
    position_ = end_;
    if (!fill()) return carry_;  // the last line has no line end
  }
}

}  // namespace netloom
