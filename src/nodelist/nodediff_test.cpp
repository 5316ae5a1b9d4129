/*
 * Checks the command parser, the applying of commands and the reading of first lines on small
 * texts, without files or a platform. VectorLines plays both the old list and the difference file,
 * and TextSink collects what applyDiff hands on. The tests are tables of cases, and a failed check
 * prints the input it belongs to.
 */
#include "nodelist/nodediff.h"

#include <gtest/gtest.h>

#include <vector>

namespace netloom {
namespace {

// The views returned point into lines_, which does not change after construction, so they outlive
// the next call.
class VectorLines final : public LineSource {
 public:
  explicit VectorLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::optional<std::string_view> nextLine() override {
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

/// The new list as one text, each line ended CR LF.
class TextSink final : public LineSink {
 public:
  // The line is copied, since the view is not valid after the call.
  void addLine(std::string_view line) override { text.append(line).append("\r\n"); }
  std::string text;
};

TEST(Nodediff, ParsesCommands) {
  using Verb = DiffCommand::Verb;
  // The valid cases include the upper bound 32767 and leading zeros. A0000001 would be the number
  // 1 but is refused for its length.
  struct Case {
    const char* line;
    std::optional<DiffCommand> expected;
  } cases[] = {
      {"A1", DiffCommand{Verb::Add, 1}},
      {"C173", DiffCommand{Verb::Copy, 173}},
      {"D32767", DiffCommand{Verb::Delete, 32767}},
      {"C007", DiffCommand{Verb::Copy, 7}},
      {"D32768", std::nullopt},
      {"A0", std::nullopt},
      {"A", std::nullopt},
      {"", std::nullopt},
      {"a1", std::nullopt},
      {"X1", std::nullopt},
      {"A 1", std::nullopt},
      {"A1 ", std::nullopt},
      {"A-1", std::nullopt},
      {"C1x", std::nullopt},
      {"A0000001", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDiffCommand(c.line), c.expected) << c.line;
}

TEST(Nodediff, AppliesCommandsOrNamesTheLineAtFault) {
  const std::vector<std::string> old = {"first", "two", "three", "four"};
  struct Case {
    std::vector<std::string> commands;  // the difference file after its first line
    std::string newList;
    std::size_t problemLine;
    // An empty start fits any text, so for the successful cases it checks nothing.
    std::string problemStart;
  } cases[] = {
      {{"D1", "A1", "new first", "C3"}, "new first\r\ntwo\r\nthree\r\nfour\r\n", 0, ""},
      {{"C1", "D2", "A2", "x", "", "C1"}, "first\r\nx\r\n\r\nfour\r\n", 0, ""},
      {{"D4"}, "", 0, ""},
      {{"D1", "A1", "A1", "C3"}, "A1\r\ntwo\r\nthree\r\nfour\r\n", 0, ""},
      {{"C5"}, "", 2, "C5 runs past the end of the old list (4 lines)"},
      {{"D1", "C4"}, "", 3, "C4 runs past the end of the old list (4 lines)"},
      {{"D1", "X3"}, "", 3, "\"X3\" is no command"},
      {{"C1", "d3"}, "", 3, "\"d3\" is no command"},
      {{"C3"}, "", 2, "the last command leaves lines of the old list over (from its line 4)"},
      {{}, "", 1, "the last command leaves lines of the old list over (from its line 1)"},
      {{"C4", "A3", "x", "y"}, "", 3, "A3 adds more lines than follow it (2)"},
  };
  for (const Case& c : cases) {
    VectorLines oldList(old), diff(c.commands);
    TextSink newList;
    DiffProblem problem = applyDiff(oldList, diff, newList);
    std::string name = ::testing::PrintToString(c.commands);
    EXPECT_EQ(problem.line, c.problemLine) << name;
    EXPECT_TRUE(problem.what.starts_with(c.problemStart)) << name << ": " << problem.what;
    // After a problem the sink may hold the lines handed on before it, as with C4 ahead of the
    // faulty A3, so the text is compared for successful cases alone.
    if (c.problemLine == 0) {
      EXPECT_EQ(newList.text, c.newList) << name;
    }
  }
}

TEST(Nodediff, ReadsTheDayNumberOfAFirstLine) {
  struct Case {
    const char* line;
    std::optional<int> day;
  } cases[] = {
      {";A tqwnet Nodelist for Friday, December 26, 2025 -- Day number 360 : 43096", 360},
      {";A Friday, January 2, 2026 -- Day number 002 : 22045", 2},
      {";A FidoNet Nodelist for Friday, December 27, 1996 -- Day number 362 : 21696", 362},
      {";A day NUMBER 7 : 1", 7},
      {";A Day number 367 : 1", std::nullopt},
      {";A Day number 000 : 1", std::nullopt},
      {";A Day number 1234 : 1", std::nullopt},
      {";A Day number : 1", std::nullopt},
      {";A Nodelist : 12345", std::nullopt},
  };
  // The cases cover both sides of the range (367 and 000), a fourth digit, a missing number and
  // mixed letter case.
  for (const Case& c : cases) EXPECT_EQ(dayNumberOf(c.line), c.day) << c.line;
}

TEST(Nodediff, FirstLineEndsAtItsLineEnd) {
  // An empty text has no line end to find and must give an empty line.
  EXPECT_EQ(firstLineOf("one\r\ntwo\r\n"), "one");
  EXPECT_EQ(firstLineOf(""), "");
}

}  // namespace
}  // namespace netloom
