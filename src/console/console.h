#ifndef NETLOOM_CONSOLE_CONSOLE_H_
#define NETLOOM_CONSOLE_CONSOLE_H_

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace netloom {

inline constexpr int ScreenWidth = 80;

/// The 80-column console row with its cursor. A pipe or log gets each row
/// once, when it ends, holding the cells from column 1 through the last one
/// written that is not a blank. A live terminal gets new text at once; a row
/// rewritten in place (after moveToColumn) is redrawn in its latest state,
/// at most every RefreshMillis when a clock is given, and a finished row
/// always at once.
class Console {
 public:
  static constexpr long long RefreshMillis = 30;

  explicit Console(Terminal& terminal, Clock* clock = nullptr);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  /// Shows text at the cursor; a text that does not fit in the rest of the
  /// row but fits on an empty row starts a new row first.
  void showText(std::string_view text);
  /// Moves to column 1 of the next row, also from column 1.
  void endLine();
  /// numberText of n and one blank, as one text.
  void showNumber(float n);
  /// Column 1 to 80 of the current row; others stop the run with error 5.
  void moveToColumn(int column);
  /// count modulo 80 blanks from the cursor, without the fit test.
  void showBlanks(int count);
  /// Ends the row of a step that succeeded: "Ok." and a line end, or in
  /// debug mode the step's own rows instead, as showDebugRows shows them.
  template <typename ShowDebugRows>
  void endStep(bool debugMode, ShowDebugRows&& showDebugRows) {
    if (debugMode) {
      showDebugRows();
      return;
    }
    showText("Ok.");
    endLine();
  }

  /// Fatal message, line end, end of the run with exit status 1.
  [[noreturn]] void fatalStop(std::string_view message);

  /// Ends an unfinished row that holds characters; called once at the end.
  void finish();

  /// Called between two line reads, so an in-place change held back
  /// reaches a live terminal soon after, however long the reading goes on.
  void refreshIfDue() {
    if (rowChanged_ && ++readsSinceRefresh_ >= ReadsPerRefreshCheck) {
      readsSinceRefresh_ = 0;
      redrawIfDue();
    }
  }

  int column() const { return column_; }

 private:
  void put(unsigned char byte);
  void finishRow();
  void flushLive(bool rowEnded);
  /// The row from column 1 to the highest written, as pending output.
  void redrawRow();
  /// Writes the row as it stands, with the cursor in place, once
  /// RefreshMillis have passed since the last redraw.
  void redrawIfDue();
  std::string rowGlyphs(int cells) const;

  Terminal& terminal_;
  Clock* clock_;
  const bool live_;
  static constexpr unsigned ReadsPerRefreshCheck = 256;
  static constexpr unsigned ChangesPerClockCheck = 64;
  unsigned changesSinceRedraw_ = 0;
  long long lastFlushMillis_ = 0;
  bool rewritingInPlace_ = false;  // moveToColumn was used on this row
  bool rowChanged_ = false;        // ... and it changed since it was last drawn
  unsigned readsSinceRefresh_ = 0;
  std::array<unsigned char, ScreenWidth> cells_;
  int column_ = 1;
  int highestWritten_ = 0;
  std::string pending_;  // bytes of the current operation, for a live terminal
};

}  // namespace netloom

#endif  // NETLOOM_CONSOLE_CONSOLE_H_
