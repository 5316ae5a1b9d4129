/*
 * Pins the edges of the one-based text functions: cuts past the end come back short or empty,
 * while positions below one and negative lengths stop with an error number. Results are compared
 * directly; errorNumberOf runs a call and gives the number it stopped with, 0 for the append that
 * fits.
 */
#include "text/text_ops.h"

#include <gtest/gtest.h>

#include "testing/expect_stop.h"

namespace netloom {
namespace {

TEST(TextOps, FindText) {
  // From 3, "bc" in "abcabc" is found at 5, since the match at 2 lies before the start; 0 means no
  // match. An empty pattern matches at the start itself, as long as that is inside the text.
  struct Case {
    std::string_view text, pattern;
    int start, expected;
  } cases[] = {
      {"abcabc", "bc", 1, 2}, {"abcabc", "bc", 3, 5}, {"abcabc", "bc", 6, 0},
      {"abc", "", 2, 2},      {"abc", "", 4, 0},      {"", "", 1, 0},
      {"", "a", 1, 0},        {"abc", "abcd", 1, 0},  {"abc", "c", 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findText(c.text, c.pattern, c.start), c.expected)
        << c.text << " / " << c.pattern << " from " << c.start;
  }
}

TEST(TextOps, PartsCutAtTheEnds) {
  EXPECT_EQ(leftPart("abc", 5), "abc");
  EXPECT_EQ(leftPart("abc", 0), "");
  EXPECT_EQ(rightPart("abc", 2), "bc");
  EXPECT_EQ(rightPart("abc", 9), "abc");
  EXPECT_EQ(textFrom("abc", 3), "c");
  EXPECT_EQ(textFrom("abc", 4), "");
  EXPECT_EQ(midText("abcdef", 2, 3), "bcd");
  EXPECT_EQ(midText("abcdef", 5, 9), "ef");
  EXPECT_EQ(midText("abc", 7, 1), "");
}

TEST(TextOps, PositionsBelowOneAndNegativeLengthsStopWithError5) {
  EXPECT_EQ(errorNumberOf([] { findText("abc", "a", 0); }), 5);
  // Empty text does not excuse a bad position: this stops too, instead of giving 0.
  EXPECT_EQ(errorNumberOf([] { findText("", "a", 0); }), 5);
  EXPECT_EQ(errorNumberOf([] { leftPart("abc", -1); }), 5);
  EXPECT_EQ(errorNumberOf([] { rightPart("abc", -1); }), 5);
  EXPECT_EQ(errorNumberOf([] { textFrom("abc", 0); }), 5);
  EXPECT_EQ(errorNumberOf([] { midText("abc", 0, 1); }), 5);
  EXPECT_EQ(errorNumberOf([] { midText("abc", 1, -1); }), 5);
}

TEST(TextOps, AppendBeyondMaxTextLengthStopsWithError15) {
  // One below the limit: the first append fills it exactly, the refused one leaves the text
  // unchanged.
  std::string text(MaxTextLength - 1, 'a');
  EXPECT_EQ(errorNumberOf([&] { appendText(text, "b"); }), 0);
  EXPECT_EQ(text.size(), MaxTextLength);
  EXPECT_EQ(errorNumberOf([&] { appendText(text, "c"); }), 15);
  EXPECT_EQ(text.size(), MaxTextLength);
}

TEST(TextOps, UpperCaseRule) {
  EXPECT_EQ(upperCase("route.fd 1-z"), "ROUTE.FD 1-Z");
  // These bytes pair by position with the expected ones below: 0x84 gives 0x8E.
  const std::string lower = "\x84\x94\x81\x82\xA4\x86\x87";
  EXPECT_EQ(upperCase(lower), "\x8E\x99\x9A\x90\xA5\x8F\x80");
  EXPECT_EQ(upperCase("\x8E\xE1\xFF{"), "\x8E\xE1\xFF{");  // no other byte changes
  EXPECT_TRUE(sameTextIgnoringCase("Nodelist.\x84", "NODELIST.\x8E"));
  EXPECT_FALSE(sameTextIgnoringCase("nodelist", "nodelist1"));
}

}  // namespace
}  // namespace netloom
