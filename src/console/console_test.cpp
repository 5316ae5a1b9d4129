/*
 * Feeds text, cursor moves and blanks to a Console over a FakeTerminal and checks the output the
 * terminal collected. For a log, the bytes are compared directly, since a row arrives there only
 * when it ends. For a live terminal, the same row may be sent in several ways, so screenOf first
 * replays the bytes into rows of glyphs and the tests compare what would be seen. Redraw timing is
 * tested with a FakeClock that moves only when the test moves it.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "testing/expect_stop.h"

namespace netloom {
namespace {

// A console without a clock, on a log unless live is set. The terminal is declared first because
// members are built in that order and the console takes a reference to it.
struct ConsoleFixture {
  explicit ConsoleFixture(bool live = false) : terminal(live), console(terminal) {}
  FakeTerminal terminal;
  Console console;
};

TEST(Console, RowsAreWrittenWhenTheyEnd) {
  ConsoleFixture f;
  f.console.showText("Looking for nodelist... ");
  EXPECT_EQ(f.terminal.output, "");
  f.console.showText("Ok.");
  f.console.endLine();
  // The cursor is already at column 1, so this second call gives an empty row.
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "Looking for nodelist... Ok.\n\n");
}

TEST(Console, AStepEndsWithOkOrWithItsDebugRows) {
  for (bool debugMode : {false, true}) {
    ConsoleFixture f;
    int debugRowsShown = 0;
    f.console.showText("Looking for Independent Nodes... ");
    f.console.endStep(debugMode, [&] {
      ++debugRowsShown;
      // The step's text still stands on an unfinished row, so the debug rows must end it first;
      // its trailing blank is dropped there.
      f.console.endLine();
      f.console.showText(" Found 3 nodes.");
      f.console.endLine();
    });
    f.console.showText("next");
    f.console.endLine();
    EXPECT_EQ(debugRowsShown, debugMode ? 1 : 0);
    EXPECT_EQ(f.terminal.output, debugMode
                                     ? "Looking for Independent Nodes...\n Found 3 nodes.\nnext\n"
                                     : "Looking for Independent Nodes... Ok.\nnext\n");
  }
}

TEST(Console, FitRule) {
  const std::string eighty(80, 'a');
  {
    ConsoleFixture f;  // 80 characters at column 5 start a new row first
    f.console.showText("1234");
    // From column 5 only 76 cells are left, too few for 80 characters, but an empty row holds
    // them. The filled row then ends by itself, which puts the cursor back at column 1.
    f.console.showText(eighty);
    EXPECT_EQ(f.terminal.output, "1234\n" + eighty + "\n");
    EXPECT_EQ(f.console.column(), 1);
  }
  {
    ConsoleFixture f;  // at column 1 they fill the row exactly
    f.console.showText(eighty);
    EXPECT_EQ(f.terminal.output, eighty + "\n");
    f.console.endLine();  // the cursor already stands on the next row
    EXPECT_EQ(f.terminal.output, eighty + "\n\n");
  }
  {
    ConsoleFixture f;  // 81 characters are never moved to a new row first
    f.console.showText("1234");
    // No row holds 81 characters, so the text starts where the cursor is: 76 go into columns 5 to
    // 80 and the other 5 wrap, leaving the cursor at column 6.
    f.console.showText(eighty + "b");
    EXPECT_EQ(f.terminal.output, "1234" + std::string(76, 'a') + "\n");
    EXPECT_EQ(f.console.column(), 6);
    f.console.endLine();
    EXPECT_EQ(f.terminal.output, "1234" + std::string(76, 'a') + "\naaaab\n");
  }
}

TEST(Console, ShowNumberAddsABlank) {
  ConsoleFixture f;
  f.console.showText(" Found");
  f.console.showNumber(37);
  f.console.showText("nodes.");
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, " Found 37 nodes.\n");
}

TEST(Console, MoveToColumnOverwritesAndSkippedCellsAreBlanks) {
  ConsoleFixture f;
  f.console.showText("Looking for Regions/Nets... ");
  // The text before is 28 characters long, so column 29 is the first free cell.
  f.console.moveToColumn(29);
  f.console.showText("R100");
  f.console.moveToColumn(29);
  // R99 covers columns 29 to 31 only, so the 0 of R100 stays in column 32 and the row reads R990.
  // Columns 33 to 39 were never written and come out as seven blanks before N1.
  f.console.showText("R99");
  f.console.moveToColumn(40);
  f.console.showText("N1");
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "Looking for Regions/Nets... R990       N1\n");
  EXPECT_EQ(errorNumberOf([&] { f.console.moveToColumn(0); }), 5);
  EXPECT_EQ(errorNumberOf([&] { f.console.moveToColumn(81); }), 5);
  EXPECT_EQ(errorNumberOf([&] { f.console.moveToColumn(80); }), 0);
}

TEST(Console, ShowBlanksWrapsAndCountsModulo80) {
  ConsoleFixture f;
  f.console.moveToColumn(78);
  f.console.showBlanks(5);             // columns 78..80, then 1..2 of the next row
  EXPECT_EQ(f.terminal.output, "\n");  // a log gets no trailing blanks
  EXPECT_EQ(f.console.column(), 3);
  f.console.showBlanks(85);  // 85 mod 80 = 5
  EXPECT_EQ(f.console.column(), 8);
  // 80 modulo 80 is 0, so the cursor does not move.
  f.console.showBlanks(80);
  EXPECT_EQ(f.console.column(), 8);
}

TEST(Console, FinishEndsOnlyARowThatHoldsCharacters) {
  ConsoleFixture f;
  f.console.showText("Error 53 at pgm-ctr: 10");
  f.console.finish();
  EXPECT_EQ(f.terminal.output, "Error 53 at pgm-ctr: 10\n");
  // The row is empty after the first call, so a second one adds no line end.
  f.console.finish();
  EXPECT_EQ(f.terminal.output, "Error 53 at pgm-ctr: 10\n");
}

TEST(Console, BytesShowAsCodePage437Glyphs) {
  ConsoleFixture f;
  // The zero byte is appended apart from the literal with its explicit length of 8. It shows as a
  // blank, yet is kept at the row's end, unlike a written blank. ESC becomes an arrow glyph, so
  // text can't start a terminal control sequence.
  f.console.showText(std::string("\x01\x1B[2J\x7F\x84\xFF", 8) + std::string(1, '\0'));
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "\u263A\u2190[2J\u2302\u00E4\u00A0 \n");
}

TEST(Console, LogRowsDropTrailingBlanks) {
  ConsoleFixture f;
  f.console.showText("Looking for Regions/Nets... ");
  f.console.moveToColumn(29);
  f.console.showText("Ok.");
  f.console.showBlanks(40);
  f.console.endLine();
  f.console.showText("Generating file... ");
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "Looking for Regions/Nets... Ok.\nGenerating file...\n");
}

/// The screen a terminal shows for the bytes: rows of glyphs, with CR,
/// LF and CSI n C (cursor forward) as the console uses them.
std::vector<std::string> screenOf(const std::string& bytes) {
  std::vector<std::vector<std::string>> rows(1);
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\r') {
      column = 0;
      ++i;
    } else if (bytes[i] == '\n') {
      // LF leaves the column as it is; only a CR returns to the left edge.
      rows.emplace_back();
      ++i;
    } else if (bytes.compare(i, 2, "\x1b[") == 0) {
      // The digits between the bracket and the C are the distance: ESC [ 5 C adds 5 to the column
      // and writes nothing.
      std::size_t end = bytes.find('C', i);
      column += std::stoul(bytes.substr(i + 2, end - i - 2));
      i = end + 1;
    } else {
      // UTF-8 continuation bytes (binary 10xxxxxx) belong to the glyph before them, so a cell
      // holds a whole glyph and the column counts cells, not bytes.
      std::size_t length = 1;
      while (i + length < bytes.size() && (bytes[i + length] & 0xC0) == 0x80) ++length;
      std::vector<std::string>& row = rows.back();
      // Cells the cursor jumped over become blanks; cells already present keep their glyphs until
      // overwritten.
      if (row.size() <= column) row.resize(column + 1, " ");
      row[column++] = bytes.substr(i, length);
      i += length;
    }
  }
  std::vector<std::string> screen;
  for (const auto& row : rows) {
    std::string text;
    for (const std::string& cell : row) text += cell;
    screen.push_back(text);
  }
  return screen;
}

TEST(Console, LiveTerminalShowsTheRowsAsTheyStand) {
  ConsoleFixture f(/*live=*/true);
  f.console.showText("Looking for Regions/Nets... ");
  EXPECT_EQ(f.terminal.output, "Looking for Regions/Nets... ");  // new text at once
  f.console.moveToColumn(29);
  f.console.showText("R24");
  // Moving back and ending the row must not erase or cut what is already shown on it.
  f.console.moveToColumn(1);
  f.console.endLine();
  f.console.showText(std::string(80, 'x'));
  EXPECT_EQ(
      screenOf(f.terminal.output),
      (std::vector<std::string>{"Looking for Regions/Nets... R24", std::string(80, 'x'), ""}));
}

}  // namespace
}  // namespace netloom

namespace netloom {
namespace {

TEST(Console, InPlaceRewritesReachALiveTerminalAtMostEveryRefreshIntervalInTheirLatestState) {
  FakeTerminal terminal(/*live=*/true);
  FakeClock clock;
  clock.millis = 1000;
  Console console(terminal, &clock);
  console.showText("Looking for Regions/Nets... ");
  console.moveToColumn(29);
  console.showText("R24");  // the first rewrite after a quiet spell shows at once
  EXPECT_EQ(screenOf(terminal.output).back(), "Looking for Regions/Nets... R24");
  std::string shown = terminal.output;
  // The clock stands still throughout, so none of these rewrites may reach the terminal.
  for (int net = 0; net < 10000; ++net) {
    console.moveToColumn(33);
    console.showText("N" + std::to_string(net) + "     ");
  }
  EXPECT_EQ(terminal.output, shown);  // held back: 0 ms since the last refresh
  clock.millis += Console::RefreshMillis;
  // refreshIfDue checks for a redraw only at every 256th call while a change is waiting, so 300
  // calls are enough wherever its counter stands.
  for (int i = 0; i < 300 && terminal.output == shown; ++i) console.refreshIfDue();
  // One redraw of the row as it stands, not the 10,000 steps to it.
  std::string redraw = terminal.output.substr(shown.size());
  EXPECT_LT(redraw.size(), 80u);
  EXPECT_EQ(screenOf(terminal.output).back(), "Looking for Regions/Nets... R24 N9999     ");
  console.moveToColumn(29);
  console.showText("Ok.");
  // The blanks cover columns 32 to 71 and so wipe N9999. Unlike a log, the live screen keeps them
  // at the row's end.
  console.showBlanks(40);
  console.endLine();  // a finished row is always written whole
  EXPECT_EQ(
      screenOf(terminal.output),
      (std::vector<std::string>{"Looking for Regions/Nets... Ok." + std::string(40, ' '), ""}));
}

}  // namespace
}  // namespace netloom
