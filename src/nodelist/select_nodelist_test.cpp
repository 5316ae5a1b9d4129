/*
 * Runs selectNodelist against a fake directory, file system and terminal, and checks which name
 * wins, which path is opened and what the console shows. A run that ends early is judged by its
 * console text, since the stop arrives as a RunEnd exception. The ranking across a year's end is
 * tested on newestNodelist alone, with bare numbers in place of names.
 */
#include "nodelist/select_nodelist.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "platform/fake/fake_platform.h"
#include "platform/file_names.h"

namespace netloom {
namespace {

struct SelectFixture {
  // Returns the chosen name, or the console output when the run ended.
  std::string select(std::vector<std::string> names, std::string pattern = "NODELIST.*") {
    platform.directorySearch.names = std::move(names);
    // Each delivered name gets a file behind it, so that the chosen one can be opened. Without a
    // separator find_last_of gives npos, and npos + 1 wraps to 0, which leaves the directory part
    // empty.
    for (const std::string& name : platform.directorySearch.names) {
      platform.fileSystem
          .files[systemPath(pattern.substr(0, pattern.find_last_of("/\\") + 1) + name)] = {"x"};
    }
    settings.nodelistPattern = pattern;
    try {
      chosen = selectNodelist(settings, platform.directorySearch, files, console);
      return chosen.nodelistFileName;
    } catch (const RunEnd&) {
      return platform.terminal.output;
    }
  }
  // Console and InputFiles are built from parts of platform, so platform has to be declared before
  // them.
  FakePlatform platform;
  Console console{platform.terminal};
  InputFiles files{platform.fileSystem};
  Settings settings;
  ChosenNodelist chosen;
};

TEST(SelectNodelist, NewestOfTheNamesWhoseLastThreeCharactersReadAboveZero) {
  // Only the last three characters count: ".12" reads above 0, and NODE123 needs no dot.
  // Directories are skipped before fileMatched is set, so a list of nothing else ends in NOT
  // FOUND!, while a file without a number gives the extension message.
  struct Case {
    std::vector<std::string> names;
    std::string expected;
  } cases[] = {
      {{"NODELIST.130", "NODELIST.123"}, "NODELIST.130"},
      {{"NODELIST.123", "NODELIST.130"}, "NODELIST.130"},
      {{"nodelist.130", "NODELIST.130"}, "nodelist.130"},  // a tie: the first delivered
      {{"NODELIST.ZIP", "NODELIST.123"}, "NODELIST.123"},
      {{"NODELIST.000", "NODELIST.001"}, "NODELIST.001"},
      {{"NODELIST.A23", "NODELIST.1A3"}, "NODELIST.1A3"},
      {{"NODELIST.12"}, "NODELIST.12"},
      {{"NODELIST.5", "NODE123"}, "NODE123"},
      {{"NODELIST.ZIP", "NODELIST.000", "NODELIST"},
       "Looking for nodelist... no extension .### found!\n"},
      {{}, "Looking for nodelist... NOT FOUND!\n"},
      {{"NODELIST.340\\", "NODELIST.351"}, "NODELIST.351"},
      {{"NODELIST.351", "NODELIST.340\\"}, "NODELIST.351"},
      {{"NODELIST.340\\", "NODELIST.ZIP"}, "Looking for nodelist... no extension .### found!\n"},
      {{"NODELIST.340\\", "NODELIST.341\\"}, "Looking for nodelist... NOT FOUND!\n"},
  };
  for (const Case& c : cases) {
    SelectFixture f;
    EXPECT_EQ(f.select(c.names), c.expected) << c.names.size();
  }
}

TEST(SelectNodelist, NewestCountsTheYearsWrap) {
  // newest is an index into numbers. The limit of 183 is tried from both sides: the span has to
  // exceed it, yet a number equal to it still moves to the new year. No list is empty, as
  // newestNodelist dereferences the lowest and highest.
  struct Case {
    std::vector<float> numbers;
    std::size_t newest;
  } cases[] = {
      {{351, 358}, 1},   {{362, 3}, 1},  // 3 counts as 369
      {{3, 362, 10}, 2},                 // 10 counts as 376
      {{100, 283}, 1},                   // 183 apart: no wrap
      {{100, 284}, 0},                   // 184 apart: 100 counts as 466
      {{183, 366}, 1},                   // 183 apart: no wrap
      {{183, 367}, 0},                   // 183 counts as 549
      {{7, 7, 7}, 0},                    // ties: the first
      {{0.12f, 5}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(newestNodelist(c.numbers), c.newest) << c.numbers[0];
}

TEST(SelectNodelist, DirectoryPartEndsAtTheLastSeparator) {
  struct Case {
    std::string pattern, path, shown;
  } cases[] = {
      {"d:\\nl\\nodelist.*", "d:\\nl\\NODELIST.123", "D:\\NL\\NODELIST.123"},
      {"fido/nl/nodelist.*", "fido/nl/NODELIST.123", "FIDO/NL/NODELIST.123"},
      {"NODELIST.*", "NODELIST.123", "NODELIST.123"},
  };
  for (const Case& c : cases) {
    SelectFixture f;
    EXPECT_EQ(f.select({"NODELIST.123"}, c.pattern), "NODELIST.123");
    EXPECT_EQ(f.chosen.nodelistPath, c.path);
    EXPECT_EQ(f.platform.terminal.output,
              "Looking for nodelist... Ok.\nOpening file <" + c.shown + "> for input... Ok.\n");
    // One entry means one search, made with the whole pattern, directory included.
    EXPECT_EQ(f.platform.directorySearch.patterns, std::vector<std::string>{c.pattern});
  }
}

TEST(SelectNodelist, OpensTheEntryTheSearchDelivered) {
  // select() would give the delivered name the content "x", so this test sets up both files itself
  // and tells them apart by what is read.
  SelectFixture f;
  f.platform.fileSystem.files["NODELIST.123"] = {"the other file"};
  f.platform.directorySearch.names = {"nodelist.123"};
  f.platform.fileSystem.files["nodelist.123"] = {"the delivered file"};
  f.chosen = selectNodelist(f.settings, f.platform.directorySearch, f.files, f.console);
  EXPECT_EQ(f.platform.fileSystem.opened, std::vector<std::string>{"nodelist.123"});
  EXPECT_EQ(f.files.readLine(InputFile::Nodelist), "the delivered file");
}

TEST(SelectNodelist, EmptyPatternIsNotFound) {
  SelectFixture f;
  EXPECT_EQ(f.select({"NODELIST.123"}, ""), "Looking for nodelist... NOT FOUND!\n");
}

}  // namespace
}  // namespace netloom
