#include "console/console.h"

#include "text/cp437.h"
#include "text/number_text.h"
#include "base/run_end.h"

namespace netloom {

Console::Console(Terminal& terminal, Clock* clock)
    : terminal_(terminal), clock_(clock), live_(terminal.isTerminal()) {
  cells_.fill(' ');
}

void Console::showText(std::string_view text) {
  int n = static_cast<int>(text.size());
  if (n == 0) return;
  if (column_ + n - 1 > ScreenWidth && n <= ScreenWidth) finishRow();
  for (char c : text) put(static_cast<unsigned char>(c));
  flushLive(false);
}

void Console::endLine() { finishRow(); }

void Console::showNumber(float n) { showText(numberText(n) + " "); }

void Console::moveToColumn(int column) {
  if (column < 1 || column > ScreenWidth) {
    stopWithError(ErrorNumber::IllegalCall, Location::MoveToColumn);
  }
  column_ = column;
  if (live_) {
    rewritingInPlace_ = true;
    pending_ += '\r';
    if (column > 1) pending_ += "\x1b[" + std::to_string(column - 1) + "C";
    flushLive(false);
  }
}

void Console::showBlanks(int count) {
  for (int i = 0; i < count % ScreenWidth; ++i) put(' ');
  flushLive(false);
}

void Console::fatalStop(std::string_view message) {
  showText(message);
  endLine();
  throw RunEnd{1};
}

void Console::finish() {
  if (highestWritten_ > 0) endLine();
}

void Console::put(unsigned char byte) {
  cells_[static_cast<std::size_t>(column_ - 1)] = byte;
  if (column_ > highestWritten_) highestWritten_ = column_;
  if (live_) pending_ += glyphUtf8(byte);
  if (column_ == ScreenWidth) {
    // A row ends explicitly at column 80, so the layout does not depend on
    // the terminal's width.
    finishRow();
  } else {
    ++column_;
  }
}

void Console::finishRow() {
  if (live_) {
    pending_ += "\r\n";
    flushLive(true);
  } else {
    std::string row;
    row.reserve(static_cast<std::size_t>(highestWritten_) * 3 + 1);
    for (int c = 0; c < highestWritten_; ++c) row += glyphUtf8(cells_[static_cast<std::size_t>(c)]);
    row += '\n';
    terminal_.write(row);
  }
  cells_.fill(' ');
  column_ = 1;
  highestWritten_ = 0;
  rewritingInPlace_ = false;
}

void Console::flushLive(bool rowEnded) {
  if (!live_ || pending_.empty()) return;
  // In-place updates of the progress row come a few thousand times a run;
  // the terminal needs only what stands there every few milliseconds.
  if (!rowEnded && rewritingInPlace_ && clock_ != nullptr) {
    long long now = clock_->monotonicMillis();
    if (now - lastFlushMillis_ < RefreshMillis) return;
    lastFlushMillis_ = now;
  }
  terminal_.write(pending_);
  pending_.clear();
}

}  // namespace netloom
