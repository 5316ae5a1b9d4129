// Difference files applied by the binary to real published lists: a chain
// across a year's end, a day published twice, and damaged difference files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// Applies difference files to lists from the test data and compares the results with the published
// lists byte for byte. ListsFolder fills a folder, and its apply runs the binary with one
// --apply-diff per file; lastRows cuts the console down to its end. The failure tests compare the
// folder's file names afterwards, so that a half-written list or a leftover temporary file shows
// up. The signal test drives a live NetloomProcess instead and holds it in the middle of its work
// through a FIFO.
const std::string Diffs = std::string(NETLOOM_TEST_DATA) + "/nodediffs/";

std::string published(const std::string& name) { return readFile(Diffs + name); }

/// A folder with the given files, each from the published data unless given.
struct ListsFolder {
  // The key is the name a file gets in the folder. It may differ from the published one, as where
  // tqwnet.d60 is stored as plain d60.
  explicit ListsFolder(const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
  }
  // The order of diffs is the order of the arguments. A chain depends on it, because a later file
  // needs the list an earlier one makes.
  RunOutcome apply(const std::vector<std::string>& diffs) {
    std::vector<std::string> arguments;
    for (const std::string& diff : diffs) arguments.push_back("--apply-diff=" + diff);
    arguments.push_back("/Ntqwnet.*");
    RunOutcome outcome = runNetloom(dir.path(), arguments);
    // Holds for refused runs too: their messages belong on the console, and the error stream stays
    // empty.
    EXPECT_EQ(outcome.errors, "");
    return outcome;
  }
  TempDirectory dir;
};

// Gives the last count rows with their line ends, or the whole console when it has fewer. The text
// must end with a line end, or one row too many comes back.
std::string lastRows(const std::string& console, int count) {
  std::size_t at = console.size();
  // Goes round count + 1 times, because the first find is the line end of the last row itself. For
  // "a\nb\nc\n" and a count of 1 it stops at 5, then at 3, and "c\n" is left. The test for at > 0
  // keeps at - 1 from wrapping.
  for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i)
    at = console.rfind('\n', at - 1);
  return at == std::string::npos ? console : console.substr(at + 1);
}

TEST(Nodediff, AChainAcrossTheYearEndGivesThePublishedListsInOneRun) {
  ListsFolder lists({{"tqwnet.353", published("tqwnet.353")},
                     {"tqwnet.d60", published("tqwnet.d60")},
                     {"tqwnet.d02", published("tqwnet.d02")}});
  // The second file's base is the list the first one has just made, so tqwnet.360 must be in place
  // before the second search. The numbers run 353, 360, 002: across the year's end the newest list
  // has the lowest number.
  RunOutcome run = lists.apply({"tqwnet.d60", "tqwnet.d02"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.console,
            "Parsing commandline... Ok.\n"
            "Opening file <TQWNET.D60> for input... Ok.\n"
            "Looking for its nodelist... <TQWNET.353>\n"
            "Applying the difference file... Ok.\n"
            "New nodelist's CRC ok (43096)\n"
            "Writing file <TQWNET.360>... Ok.\n"
            "Opening file <TQWNET.D02> for input... Ok.\n"
            "Looking for its nodelist... <TQWNET.360>\n"
            "Applying the difference file... Ok.\n"
            "New nodelist's CRC ok (22045)\n"
            "Writing file <TQWNET.002>... Ok.\n"
            "NETLOOM done.\n");
  EXPECT_EQ(lists.dir.read("tqwnet.360"), published("tqwnet.360"));
  EXPECT_EQ(lists.dir.read("tqwnet.002"), published("tqwnet.002"));
  EXPECT_EQ(lists.dir.read("tqwnet.353"), published("tqwnet.353"));
  // The exact list of names also shows that no temporary file stays behind after a good run.
  EXPECT_EQ(lists.dir.names(), (std::vector<std::string>{"tqwnet.002", "tqwnet.353", "tqwnet.360",
                                                         "tqwnet.d02", "tqwnet.d60"}));

  // Again: the lists are there with those lines, so nothing changes.
  RunOutcome again = lists.apply({"tqwnet.d60", "tqwnet.d02"});
  EXPECT_EQ(again.exitStatus, 0);
  EXPECT_EQ(lastRows(again.console, 2),
            "Nodelist <TQWNET.002> is there already with these lines: nothing to do\n"
            "NETLOOM done.\n");
  EXPECT_EQ(lists.dir.read("tqwnet.002"), published("tqwnet.002"));
}

TEST(Nodediff, ADayPublishedTwiceIsToldApartByItsFirstLine) {
  const std::string republished = published("republished-360/tqwnet.360");
  // The republished day's own difference file gives the republished list.
  ListsFolder own({{"tqwnet.353", published("tqwnet.353")},
                   {"tqwnet.d60", published("republished-360/tqwnet.d60")}});
  // Both versions of day 360 come as tqwnet.d60 and give tqwnet.360, so file names cannot tell
  // them apart.
  EXPECT_EQ(own.apply({"tqwnet.d60"}).exitStatus, 0);
  EXPECT_EQ(own.dir.read("tqwnet.360"), republished);

  // The next difference file was made from the other day 360: no base.
  ListsFolder other({{"tqwnet.353", published("tqwnet.353")},
                     {"tqwnet.360", republished},
                     {"tqwnet.d02", published("tqwnet.d02")}});
  RunOutcome run = other.apply({"tqwnet.d02"});
  // A list numbered 360 is there, but its first line is not the one the difference file asks for.
  // The number alone must not make it the base.
  EXPECT_EQ(run.exitStatus, 12);
  EXPECT_EQ(lastRows(run.console, 3),
            "Looking for its nodelist... NOT FOUND!\n"
            "No list of <TQWNET.*> begins with the line\n"
            ";A tqwnet Nodelist for Friday, December 26, 2025 -- Day number 360 : 43096\n");
  EXPECT_EQ(other.dir.names(),
            (std::vector<std::string>{"tqwnet.353", "tqwnet.360", "tqwnet.d02"}));
  EXPECT_EQ(other.dir.read("tqwnet.360"), republished);

  // The first day 360 is there: the republished one does not replace it.
  ListsFolder there({{"tqwnet.353", published("tqwnet.353")},
                     {"tqwnet.360", published("tqwnet.360")},
                     {"tqwnet.d60", published("republished-360/tqwnet.d60")}});
  RunOutcome refused = there.apply({"tqwnet.d60"});
  // The base 353 fits, but the name of the result is taken by a list with other lines. Had the
  // lines been the same, the run would have ended with 0 and nothing to do, as in the repeated
  // chain above.
  EXPECT_EQ(refused.exitStatus, 10);
  EXPECT_EQ(lastRows(refused.console, 1),
            "Nodelist <TQWNET.360> is there already with other lines: not replaced\n");
  EXPECT_EQ(there.dir.read("tqwnet.360"), published("tqwnet.360"));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  // A text that is no difference file comes back, so a case whose edit found nothing fails instead
  // of testing undamaged data. Where the words occur more than once, only the first place is
  // changed.
  if (at == std::string::npos) return "<" + from + " not found>";
  return text.replace(at, from.size(), to);
}

TEST(Nodediff, ADamagedDifferenceFileChangesNothing) {
  const std::string d60 = published("tqwnet.d60");
  struct Case {
    const char* name;
    std::string diff;
    int status;
    std::string lastRows;
  } cases[] = {
      {"count past the end", replaced(d60, "C54\r\n", "C55\r\n"), 13,
       "Line 11 of <TQWNET.D60>: C55 runs past the end of the old list (384 lines)\n"},
      {"unknown command", replaced(d60, "C156\r\n", "X156\r\n"), 13,
       "Line 8 of <TQWNET.D60>: \"X156\" is no command (A, C or D and 1 to 32767)\n"},
      {"lines left over", replaced(d60, "C54\r\n", "C53\r\n"), 13,
       "Line 11 of <TQWNET.D60>:\n"
       "the last command leaves lines of the old list over (from its line 384)\n"},
      // 57384 is the CRC of the published day 360 with that one name changed.
      {"crc mismatch", replaced(d60, "Ryder_Navi", "Rider_Navi"), 11,
       "New nodelist's CRC does not match (first line 43096, lines 57384): not written\n"},
  };
  for (const Case& c : cases) {
    ListsFolder lists({{"tqwnet.353", published("tqwnet.353")}, {"tqwnet.d60", c.diff}});
    RunOutcome run = lists.apply({"tqwnet.d60"});
    EXPECT_EQ(run.exitStatus, c.status) << c.name;
    // Counts the rows of the expected text: if anything follows its first line end there are two,
    // otherwise one.
    EXPECT_EQ(lastRows(run.console, c.lastRows.find('\n') + 1 < c.lastRows.size() ? 2 : 1),
              c.lastRows)
        << c.name;
    EXPECT_EQ(lists.dir.names(), (std::vector<std::string>{"tqwnet.353", "tqwnet.d60"})) << c.name;
    EXPECT_EQ(lists.dir.read("tqwnet.353"), published("tqwnet.353")) << c.name;
  }
}

TEST(Nodediff, ASignalOrEscWhileTheNewListIsWrittenLeavesNothingBehind) {
  // The difference file comes through a FIFO: the run waits after the
  // first commands, its new file begun, for as long as the test holds it.
  std::string d60 = published("tqwnet.d60");
  // The 6 takes in "C173" and its CR LF, so the run receives the whole copy command and then waits
  // for the next one.
  std::size_t afterCopy = d60.find("C173\r\n") + 6;
  // The third case does nothing in end: closing the FIFO, which follows in all three, is the event
  // itself, and the run meets the end of its input too early. A signal is expected as 128 plus its
  // number, so 143 for SIGTERM and 129 for SIGHUP.
  struct Case {
    std::string name;
    std::function<void(NetloomProcess&, int writer)> end;
    int exitStatus;
  } cases[] = {
      {"SIGTERM", [](NetloomProcess& p, int) { ::kill(p.pid(), SIGTERM); }, 128 + SIGTERM},
      {"SIGHUP", [](NetloomProcess& p, int) { ::kill(p.pid(), SIGHUP); }, 128 + SIGHUP},
      {"end of the difference file", [](NetloomProcess&, int) {}, 13},
  };
  for (const Case& c : cases) {
    ListsFolder lists({{"tqwnet.353", published("tqwnet.353")}});
    ::mkfifo(lists.dir.pathOf("tqwnet.d60").c_str(), 0644);
    NetloomProcess process(lists.dir.path(), {"--apply-diff=tqwnet.d60", "/Ntqwnet.*"});
    // Opening a FIFO for writing blocks until a reader has it open, so the process must be started
    // before this line.
    int writer = ::open(lists.dir.pathOf("tqwnet.d60").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, d60.data(), afterCopy), static_cast<ssize_t>(afterCopy));
    auto newListOpen = [&] {
      return holdsNewFileOf(process.pid(), lists.dir.path(), "tqwnet.360");
    };
    // Waits up to about five seconds, in steps of 10 ms. A signal sent before the new file is
    // begun would find nothing to clean up, and the case would prove nothing.
    for (int i = 0; i < 500 && !newListOpen(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(newListOpen()) << c.name << ": the new file is begun meanwhile";
    // Must come before the close: otherwise the run could meet the end of its input first and exit
    // with 13 instead of the signal's status.
    c.end(process, writer);
    ::close(writer);
    RunOutcome outcome = process.finish();
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.name << "\n" << outcome.console;
    EXPECT_EQ(lists.dir.names(), (std::vector<std::string>{"tqwnet.353", "tqwnet.d60"})) << c.name;
    EXPECT_EQ(lists.dir.read("tqwnet.353"), published("tqwnet.353")) << c.name;
  }

  // Esc typed ahead, taken by the eleventh line read: the new file is begun
  // with the sixth, and the base's lines are being copied.
  ListsFolder lists({{"tqwnet.353", published("tqwnet.353")}, {"tqwnet.d60", d60}});
  RunOutcome outcome =
      runNetloom(lists.dir.path(), {"--apply-diff=tqwnet.d60", "/Ntqwnet.*"}, "aaaaaaaaaa\x1b");
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.console.ends_with("Applying the difference file...  * Aborted! *\n"))
      << outcome.console;
  EXPECT_EQ(lists.dir.names(), (std::vector<std::string>{"tqwnet.353", "tqwnet.d60"}));
}

TEST(Nodediff, ApplyDiffWithoutAFileOrWithCheckIsWrongUse) {
  // All three end with 2, but at different steps: the missing value stops the parsing itself,
  // while the empty value and the clash with --check are found after "Parsing commandline... Ok."
  struct Case {
    std::vector<std::string> arguments;
    std::string console;
  } cases[] = {
      {{"--apply-diff"}, "Option --apply-diff lacks its value: write --apply-diff=FILE\n"},
      {{"--apply-diff="},
       "Parsing commandline... Ok.\n"
       "Option --apply-diff= needs a file: --apply-diff=NODEDIFF.123\n"},
      {{"--check", "--apply-diff=tqwnet.d60"},
       "Parsing commandline... Ok.\n"
       "--check does not go with --apply-diff: apply, then check\n"},
  };
  for (const Case& c : cases) {
    ListsFolder lists({{"tqwnet.353", published("tqwnet.353")}});
    RunOutcome run = runNetloom(lists.dir.path(), c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(lists.dir.names(), (std::vector<std::string>{"tqwnet.353"}));
  }

  // The value may also be the next argument, as for every long option.
  ListsFolder lists({{"tqwnet.353", published("tqwnet.353")}, {"d60", published("tqwnet.d60")}});
  // The file is called d60 here and still gives tqwnet.360, so the result's name does not come
  // from the difference file's name.
  RunOutcome run = runNetloom(lists.dir.path(), {"--apply-diff", "d60", "--nodelist=tqwnet.*"});
  EXPECT_EQ(run.exitStatus, 0) << run.console;
  EXPECT_EQ(lists.dir.read("tqwnet.360"), published("tqwnet.360"));
}

}  // namespace
}  // namespace netloom::testing
