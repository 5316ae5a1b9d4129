#include "console/console.h"

#include "base/run_end.h"
#include "text/cp437.h"
#include "text/number_text.h"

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
    // From now on the row is redrawn whole, in its latest state only.
    rewritingInPlace_ = true;
    pending_.clear();
    rowChanged_ = true;  // drawn with the text that follows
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
  if (live_) {
    if (rewritingInPlace_) {
      rowChanged_ = true;
    } else {
      pending_ += glyphUtf8(byte);
    }
  }
  if (column_ == ScreenWidth) {
    // A row ends explicitly at column 80, so the layout does not depend on
    // the terminal's width.
    finishRow();
  } else {
    ++column_;
  }
}

std::string Console::rowGlyphs(int cells) const {
  std::string row;
  row.reserve(static_cast<std::size_t>(cells) * 3 + 1);
  for (int c = 0; c < cells; ++c) row += glyphUtf8(cells_[static_cast<std::size_t>(c)]);
  return row;
}

void Console::finishRow() {
  if (live_) {
    if (rewritingInPlace_) redrawRow();
    pending_ += "\r\n";
    flushLive(true);
  } else {
    // A log gets no trailing blanks: they only wiped the progress text.
    int cells = highestWritten_;
    while (cells > 0 && cells_[static_cast<std::size_t>(cells - 1)] == ' ') --cells;
    terminal_.write(rowGlyphs(cells) + '\n');
  }
  cells_.fill(' ');
  column_ = 1;
  highestWritten_ = 0;
  rewritingInPlace_ = false;
  rowChanged_ = false;
}

void Console::redrawRow() {
  pending_ = '\r' + rowGlyphs(highestWritten_);
  rowChanged_ = false;
}

void Console::flushLive(bool rowEnded) {
  if (!live_) return;
  if (rewritingInPlace_ && !rowEnded) {
    if (!rowChanged_) return;
    // In-place updates of the progress row come millions of times a run;
    // the terminal needs only what stands there every few milliseconds, and
    // even the clock is read only for the first change after a redraw and
    // every ChangesPerClockCheck changes.
    if (clock_ != nullptr && changesSinceRedraw_++ % ChangesPerClockCheck != 0) return;
    redrawIfDue();
    return;
  }
  if (pending_.empty()) return;
  terminal_.write(pending_);
  pending_.clear();
}

void Console::redrawIfDue() {
  if (clock_ != nullptr) {
    long long now = clock_->monotonicMillis();
    if (now - lastFlushMillis_ < RefreshMillis) return;
    lastFlushMillis_ = now;
  }
  changesSinceRedraw_ = 0;
  redrawRow();
  pending_ += '\r';
  if (column_ > 1) pending_ += "\x1b[" + std::to_string(column_ - 1) + "C";
  terminal_.write(pending_);
  pending_.clear();
}

}  // namespace netloom
