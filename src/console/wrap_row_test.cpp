/*
 * Checks wrapRow on its own, with a table of exact results and a long generated text, and then
 * showWrapped through a Console on a FakeTerminal, where rows of full width end by themselves.
 */
#include "console/wrap_row.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace netloom {
namespace {

using Rows = std::vector<std::string>;

TEST(WrapRow, BreaksAtBlanksAndIndents) {
  // Later rows have two cells less for text: at width 4, abcdefghij gives four letters first and
  // then two a row.
  struct Case {
    std::string text;
    std::size_t width;
    Rows rows;
  } cases[] = {
      {"short", 80, {"short"}},
      {"", 80, {""}},
      {"aaaa bbbb cccc", 14, {"aaaa bbbb cccc"}},
      {"aaaa bbbb cccc", 13, {"aaaa bbbb", "  cccc"}},
      {"aaaa bbbb cccc", 9, {"aaaa bbbb", "  cccc"}},
      {"aaaa bbbb cccc", 8, {"aaaa", "  bbbb", "  cccc"}},
      {"Note: R10 R11 R12 R13", 12, {"Note: R10", "  R11 R12", "  R13"}},
      // Blanks inside a row are kept; those at a break go.
      {"; R25  2:250/0 x", 10, {"; R25", "  2:250/0", "  x"}},
      {"a  b", 80, {"a  b"}},
      {"word   ", 4, {"word"}},
      // Only a word longer than a row is cut.
      {"abcdefghij", 4, {"abcd", "  ef", "  gh", "  ij"}},
      {"ab abcdefghij", 6, {"ab", "  abcd", "  efgh", "  ij"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapRow(c.text, 2, c.width), c.rows) << c.text;
}

TEST(WrapRow, EveryRowFitsAndNoWordIsCut) {
  std::string text = "Note: independent nodes in no route statement:";
  for (int node = 1; node < 400; node += 7) text += " 1:1/" + std::to_string(node * 13);
  Rows rows = wrapRow(text);
  ASSERT_GT(rows.size(), 2u);
  std::string joined;
  for (const std::string& row : rows) {
    EXPECT_LE(row.size(), 80u) << row;
    EXPECT_NE(row.back(), ' ') << row;
    // Each break here drops a single blank, so the rows without their indent, joined by one blank,
    // must give the text back.
    joined += (joined.empty() ? "" : " ") + row.substr(row.find_first_not_of(' '));
  }
  EXPECT_EQ(joined, text);
  for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_TRUE(rows[r].starts_with("  1:1/"));
}

TEST(WrapRow, ShownRowByRow) {
  FakeTerminal terminal;
  Console console(terminal);
  std::string eighty(80, 'x');
  showWrapped(console, eighty);
  showWrapped(console, "");
  // The 79 letters exceed the 78 cells beside the indent, so one is left for a third row. The
  // second row fills all 80 cells and must not get another line end.
  showWrapped(console, "a " + std::string(79, 'b'));
  EXPECT_EQ(terminal.output, eighty + "\n\na\n  " + std::string(78, 'b') + "\n  b\n");
}

}  // namespace
}  // namespace netloom
