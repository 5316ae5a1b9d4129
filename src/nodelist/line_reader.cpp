/*
 * Hands out the lines of a file from one buffer that fill loads anew whenever position_ has
 * reached end_. readLine looks for a CR in the unread part and returns a view straight into the
 * buffer; a line that runs on past the buffer is gathered in carry_ instead. Because of this,
 * atEnd may overwrite the last line returned, as it can refill the buffer too. Callers ask atEnd
 * before readLine, which stops the run when nothing is left.
 */
#include "nodelist/line_reader.h"

#include <cstring>

#include "run/run_end.h"
#include "text/text_ops.h"

namespace netloom {

namespace {
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char CtrlZ = 0x1A;
}  // namespace

LineReader::LineReader(std::unique_ptr<ReadableFile> file, std::size_t bufferSize)
    : file_(std::move(file)), buffer_(bufferSize) {}

bool LineReader::fill() {
  if (dataEnded_) return false;
  ReadResult result = file_->read(buffer_.data(), buffer_.size());
  if (result.error) stopWithError(*result.error, Location::ReadLine);
  position_ = 0;
  end_ = result.count;
  if (end_ == 0) {
    dataEnded_ = true;
    return false;
  }
  // Cutting end_ here hides the Ctrl-Z and what follows it from the line search.
  if (const void* ctrlZ = std::memchr(buffer_.data(), CtrlZ, end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.data());
    dataEnded_ = true;  // nothing behind the first Ctrl-Z is ever read
  }
  // The LF of a CR LF split between two reads belongs to the line already returned. Without this
  // skip it would begin the next line.
  if (skipLineFeed_ && end_ > 0 && buffer_[0] == LineFeed) position_ = 1;
  skipLineFeed_ = false;
  return true;
}

bool LineReader::atEnd() {
  // A successful fill can still leave nothing to read, for instance when the buffer holds just the
  // skipped LF or begins with Ctrl-Z, so this has to be a loop.
  while (position_ == end_) {
    if (!fill()) return true;
  }
  return false;
}

std::string_view LineReader::readLine() {
  if (atEnd()) stopWithError(ErrorNumber::InputPastEnd, Location::ReadLine);
  bool spansReads = false;
  while (true) {
    const char* start = buffer_.data() + position_;
    std::size_t available = end_ - position_;
    const void* cr = std::memchr(start, CarriageReturn, available);
    if (cr != nullptr) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
      position_ += length + 1;
      if (position_ < end_) {
        if (buffer_[position_] == LineFeed) ++position_;
      } else {
        skipLineFeed_ = true;
      }
      std::string_view piece(start, length);
      if (!spansReads) {
        if (length > MaxTextLength) stopWithError(ErrorNumber::TextTooLong, Location::ReadLine);
        return piece;
      }
      if (carry_.size() + length > MaxTextLength) {
        stopWithError(ErrorNumber::TextTooLong, Location::ReadLine);
      }
      carry_.append(piece);
      return carry_;
    }
    // Cleared on the first part alone; later parts of the same line are added to it.
    if (!spansReads) carry_.clear();
    spansReads = true;
    if (carry_.size() + available > MaxTextLength) {
      stopWithError(ErrorNumber::TextTooLong, Location::ReadLine);
    }
    carry_.append(start, available);
    position_ = end_;
    if (!fill()) return carry_;  // the last line has no line end
  }
}

}  // namespace netloom
