#include "console/console.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "testing/expect_stop.h"

namespace netloom {
namespace {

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
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "Looking for nodelist... Ok.\n\n");
}

TEST(Console, FitRule) {
  const std::string eighty(80, 'a');
  {
    ConsoleFixture f;  // 80 characters at column 5 start a new row first
    f.console.showText("1234");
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
  f.console.moveToColumn(29);
  f.console.showText("R100");
  f.console.moveToColumn(29);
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
  f.console.showBlanks(5);  // columns 78..80, then 1..2 of the next row
  EXPECT_EQ(f.terminal.output, std::string(80, ' ') + "\n");
  EXPECT_EQ(f.console.column(), 3);
  f.console.showBlanks(85);  // 85 mod 80 = 5
  EXPECT_EQ(f.console.column(), 8);
  f.console.showBlanks(80);
  EXPECT_EQ(f.console.column(), 8);
}

TEST(Console, FinishEndsOnlyARowThatHoldsCharacters) {
  ConsoleFixture f;
  f.console.showText("Error 53 at pgm-ctr: 10");
  f.console.finish();
  EXPECT_EQ(f.terminal.output, "Error 53 at pgm-ctr: 10\n");
  f.console.finish();
  EXPECT_EQ(f.terminal.output, "Error 53 at pgm-ctr: 10\n");
}

TEST(Console, BytesShowAsCodePage437Glyphs) {
  ConsoleFixture f;
  f.console.showText(std::string("\x01\x1B[2J\x7F\x84\xFF", 8) + std::string(1, '\0'));
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "\u263A\u2190[2J\u2302\u00E4\u00A0 \n");
}

TEST(Console, LiveTerminalGetsEveryChangeAtOnce) {
  ConsoleFixture f(/*live=*/true);
  f.console.showText("Looking for Regions/Nets... ");
  EXPECT_EQ(f.terminal.output, "Looking for Regions/Nets... ");
  f.console.moveToColumn(29);
  f.console.showText("R24");
  f.console.moveToColumn(1);
  f.console.endLine();
  EXPECT_EQ(f.terminal.output, "Looking for Regions/Nets... \r\x1b[28CR24\r\r\n");
  f.console.showText(std::string(80, 'x'));
  EXPECT_EQ(f.terminal.output.substr(f.terminal.output.size() - 4), "xx\r\n");
}

}  // namespace
}  // namespace netloom

namespace netloom {
namespace {

TEST(Console, InPlaceRewritesReachALiveTerminalAtMostEveryRefreshInterval) {
  FakeTerminal terminal(/*live=*/true);
  FakeClock clock;
  clock.millis = 1000;
  Console console(terminal, &clock);
  console.showText("Looking for Regions/Nets... ");
  EXPECT_EQ(terminal.output, "Looking for Regions/Nets... ");  // new text at once
  console.moveToColumn(29);
  console.showText("R24");  // the first rewrite after a quiet spell shows at once
  std::string shown = terminal.output;
  console.moveToColumn(29);
  console.showText("R25");
  EXPECT_EQ(terminal.output, shown);  // held back: 0 ms since the last refresh
  clock.millis += Console::RefreshMillis;
  for (int i = 0; i < 300 && terminal.output == shown; ++i) console.refreshIfDue();
  EXPECT_TRUE(terminal.output.ends_with("\r\x1b[28CR25"));
  console.moveToColumn(29);
  console.showText("Ok.");
  console.endLine();  // a finished row is always written whole
  EXPECT_TRUE(terminal.output.ends_with("\r\x1b[28COk.\r\n"));
}

}  // namespace
}  // namespace netloom
