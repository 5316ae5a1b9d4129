/*
 * Checks which formats parse accepts, what reason it gives for refusing one, and how lines()
 * writes a statement from an accepted format or from a plain verb. One table drives the grammar
 * with fixed addresses; the other tests look at the flags that parse sets and at a verb holding
 * characters that a format would treat as special.
 */
#include "routing/statement_layout.h"

#include <gtest/gtest.h>

namespace netloom {
namespace {

using Lines = std::vector<std::string>;

// In these formats a line break is typed as a backslash and an n, two characters. The row that
// begins with "a" therefore breaks into four lines, the second of them empty, while a backslash
// before t or x stays in the text.
TEST(StatementLayout, FormatGrammar) {
  const std::vector<std::string> targets{"2:24/*", "2:240/*"};
  struct Case {
    std::string format;
    Lines lines;  // empty: refused
    std::string problem;
  } cases[] = {
      {"route %VIA% %TARGETS%", {"route 2:240/0 2:24/* 2:240/*"}, ""},
      {"%TARGETS% %VIA%", {"2:24/* 2:240/* 2:240/0"}, ""},
      {"100%% %VIA% %TARGETS%", {"100% 2:240/0 2:24/* 2:240/*"}, ""},
      {"%%VIA%% %VIA% %TARGETS%", {"%VIA% 2:240/0 2:24/* 2:240/*"}, ""},
      {"a\\n\\n%VIA%\\n%TARGETS%", {"a", "", "2:240/0", "2:24/* 2:240/*"}, ""},
      {"%VIA%\\t%TARGETS%\\x", {"2:240/0\\t2:24/* 2:240/*\\x"}, ""},
      {"%VIA% %TARGETS% %AKA%", {"2:240/0 2:24/* 2:240/* 2:240/1"}, ""},
      {"%VIA% %TARGETS% %TARGETS%", {"2:240/0 2:24/* 2:240/* 2:24/* 2:240/*"}, ""},
      {"route %TARGETS%", {}, "the statement needs %VIA%"},
      {"route %VIA%", {}, "the statement needs either %TARGETS% or %TARGET%"},
      {"%VIA% %TARGETS% %TARGET%", {}, "the statement needs either %TARGETS% or %TARGET%"},
      {"%VIA% %TARGETS% 100%", {}, "a '%' that begins none of %VIA% %TARGETS% %TARGET% %AKA% %%"},
      {"%via% %TARGETS%", {}, "a '%' that begins none of %VIA% %TARGETS% %TARGET% %AKA% %%"},
      {"%VIA% %NAME% %TARGETS%", {}, "a '%' that begins none of %VIA% %TARGETS% %TARGET% %AKA% %%"},
      {"", {}, "the statement needs %VIA%"},
  };
  for (const Case& c : cases) {
    std::string problem;
    std::optional<StatementLayout> layout = StatementLayout::parse(c.format, problem);
    // An empty list of lines stands for a refusal, so no row can expect an accepted format that
    // yields no lines.
    ASSERT_EQ(layout.has_value(), !c.lines.empty()) << c.format << ": " << problem;
    // The text starts empty on each row and must still be empty after an accepted format.
    EXPECT_EQ(problem, c.problem) << c.format;
    if (layout) {
      EXPECT_EQ(layout->lines("2:240/0", targets, "2:240/1"), c.lines) << c.format;
    }
  }
}

TEST(StatementLayout, OnePerTargetAndTheAka) {
  std::string problem;
  std::optional<StatementLayout> one = StatementLayout::parse("%VIA% %TARGET%", problem);
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->onePerTarget());
  EXPECT_FALSE(one->usesAka());
  std::optional<StatementLayout> aka = StatementLayout::parse("%VIA% %TARGETS% %AKA%", problem);
  ASSERT_TRUE(aka);
  EXPECT_FALSE(aka->onePerTarget());
  EXPECT_TRUE(aka->usesAka());
}

TEST(StatementLayout, TheVerbIsTakenAsItStands) {
  StatementLayout layout = StatementLayout::forVerb("100%VIA%\\n");
  EXPECT_FALSE(layout.onePerTarget());
  EXPECT_EQ(layout.lines("2:240/0", std::vector<std::string>{"2:24/*"}, ""),
            Lines{"100%VIA%\\n 2:240/0 2:24/*"});
  // An empty verb still leaves the blank that parts it from the via address.
  EXPECT_EQ(StatementLayout::forVerb("").lines("v", std::vector<std::string>{"t"}, ""),
            Lines{" v t"});
}

}  // namespace
}  // namespace netloom
