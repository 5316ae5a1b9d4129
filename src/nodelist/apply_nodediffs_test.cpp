// Difference files applied over the fake platform, to the end of the run.
#include "nodelist/apply_nodediffs.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "nodelist/nodediff.h"
#include "nodelist/nodelist_crc.h"
#include "platform/fake/fake_platform.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

using testing::crlf;

/// A list of day `day` whose first line states the CRC of the lines after it.
std::string listOf(int day, const std::vector<std::string>& lines, int crcOffset = 0) {
  // The CRC is taken over the lines after the first, CR LF included. No Ctrl-Z is added here, so a
  // caller that wants one appends it and the stated CRC stays the same.
  std::string rest = crlf(lines);
  // A crcOffset other than 0 makes the first line state a wrong CRC on purpose. The mask keeps the
  // sum within 16 bits: 65535 + 1 is stated as 00000.
  unsigned crc = (crc16(0, rest) + crcOffset) & 0xFFFF;
  char first[80];
  // Day 53 is written as 053 and the CRC with five digits, which makes a line of 42 characters,
  // well inside the 80.
  std::snprintf(first, sizeof first, ";A Test Nodelist -- Day number %03d : %05u", day, crc);
  return std::string(first) + "\r\n" + rest;
}

// OldLines and NewLines differ in their first entry alone, so a difference file can copy the two
// node lines and has to replace just the two lines ahead of them.
const std::vector<std::string> OldLines = {";S old", "Zone,2,Z,T,C,1-1,9600,CM",
                                           ",1,N,T,S,1-2,9600,CM"};
const std::vector<std::string> NewLines = {";S new", "Zone,2,Z,T,C,1-1,9600,CM",
                                           ",1,N,T,S,1-2,9600,CM"};
// Objects at namespace scope are initialized in the order they stand in the file, so both line
// vectors must come before the lists built from them. Old ends in Ctrl-Z and New does not, hence
// the Ctrl-Z added wherever a written list is compared with New.
const std::string Old = listOf(53, OldLines) + "\x1A";
const std::string New = listOf(60, NewLines);

/// The difference file from Old to New, first line as given.
std::string diffFrom(const std::string& baseFirstLine, const std::string& newList = New) {
  // D2 passes over the old first line and ";S old", A2 brings in the two lines behind it, and C2
  // copies the two node lines: 2 + 2 uses up the four lines of Old exactly. Another newList
  // changes nothing but the first line that is added.
  return crlf({baseFirstLine, "D2", "A2", std::string(firstLineOf(newList)), ";S new", "C2"});
}

// One run over the fake platform, set up with Old as the base list. A test changes names, files,
// keys or write capacity in f first, then calls apply, then looks at the files and the terminal
// output.
struct DiffFixture {
  DiffFixture() {
    f.directorySearch.names = {"NODELIST.053"};
    f.fileSystem.files["NODELIST.053"] = {Old};
    f.fileSystem.directoryOrder = {"NODELIST.053", "NODEDIFF.060"};
  }
  /// The run's exit status; the files are closed when it returns.
  int apply(const std::string& diff) {
    // Set on each call, so a difference file put there by a test beforehand would be overwritten.
    f.fileSystem.files["NODEDIFF.060"] = {diff};
    Console console(f.terminal);
    int status = -1;
    {
      // The inner block destroys both file objects before the return, so that the tests look at
      // files the run has let go of. The console stands outside it because finish comes after
      // that.
      InputFiles inputs(f.fileSystem);
      OutputFile output(f.fileSystem);
      try {
        Settings settings;
        settings.diffFiles = {"NODEDIFF.060"};
        applyNodediffs(settings, f.platform, console, inputs, output);
        status = 0;
      } catch (const RunEnd& end) {
        // A run that ends early does so by an exception: RunEnd brings its exit status along,
        // while ErrorStop brings an error number that is used as the status here.
        status = end.exitStatus;
      } catch (const ErrorStop& stop) {
        status = static_cast<int>(stop.number);
      }
    }
    console.finish();
    return status;
  }
  std::string file(const std::string& name) {
    auto entry = f.fileSystem.files.find(name);
    return entry == f.fileSystem.files.end() ? "<none>" : entry->second.contents;
  }
  FakePlatform f;
};

const std::string OpeningRows = "Opening file <NODEDIFF.060> for input... Ok.\n";

TEST(ApplyNodediffs, WritesTheNewListBesideItsBase) {
  DiffFixture d;
  EXPECT_EQ(d.apply(diffFrom(std::string(firstLineOf(Old)))), 0);
  EXPECT_EQ(d.file("NODELIST.060"), New + "\x1A");
  EXPECT_EQ(d.file("NODELIST.053"), Old);
  // The expected CRC is computed from NewLines rather than written down. The console row shows it
  // without the leading zeros that the first line of the list has.
  std::string crc = std::to_string(crc16(0, crlf(NewLines)));
  EXPECT_EQ(d.f.terminal.output, OpeningRows +
                                     "Looking for its nodelist... <NODELIST.053>\n"
                                     "Applying the difference file... Ok.\n"
                                     "New nodelist's CRC ok (" +
                                     crc +
                                     ")\n"
                                     "Writing file <NODELIST.060>... Ok.\n");
}

TEST(ApplyNodediffs, TakesTheListWithTheSameFirstLineNotTheNewest) {
  DiffFixture d;
  // A list of a later day, and one that begins like the base but for its CRC.
  std::string other = listOf(53, OldLines, 1);
  // The lists numbered 050 and 053 both begin with the wanted line, and 053 must win as the newer.
  // The one numbered 054 is newer still, but its first line states a CRC one higher, so the match
  // has to cover the whole line and not just the day.
  d.f.directorySearch.names = {"NODELIST.050", "NODELIST.054", "NODELIST.053"};
  d.f.fileSystem.files["NODELIST.050"] = {Old};  // an older copy: the newer one wins
  d.f.fileSystem.files["NODELIST.054"] = {other};
  d.f.fileSystem.files["NODELIST.053"] = {Old};
  EXPECT_EQ(d.apply(diffFrom(std::string(firstLineOf(Old)))), 0);
  EXPECT_NE(d.f.terminal.output.find("Looking for its nodelist... <NODELIST.053>"),
            std::string::npos)
      << d.f.terminal.output;
  EXPECT_EQ(d.file("NODELIST.060"), New + "\x1A");
}

TEST(ApplyNodediffs, ABaseWithLfLineEndsAndNoCtrlZServes) {
  DiffFixture d;
  std::string lf = Old.substr(0, Old.size() - 1);
  // Takes out the CR of one pair per round until no CR LF is left. The wanted first line still
  // comes from Old, so the base must be matched and its CRC computed without regard to its own
  // line ends.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  d.f.fileSystem.files["NODELIST.053"] = {lf};
  EXPECT_EQ(d.apply(diffFrom(std::string(firstLineOf(Old)))), 0);
  EXPECT_EQ(d.file("NODELIST.060"), New + "\x1A");
}

TEST(ApplyNodediffs, RefusalsWriteNothing) {
  const std::string oldFirst(firstLineOf(Old));
  // States a CRC 7 above the real one, while the lines themselves are right.
  std::string badCrc = listOf(60, NewLines, 7);
  struct Case {
    const char* name;
    std::string diff;
    int status;
    std::string lastRows;
  } cases[] = {
      {"no base", diffFrom(oldFirst + "x"), 12,
       "Looking for its nodelist... NOT FOUND!\n"
       "No list of <NODELIST.*> begins with the line\n" +
           oldFirst + "x\n"},
      {"crc", diffFrom(oldFirst, badCrc), 11,
       "Applying the difference file... Ok.\n"
       "New nodelist's CRC does not match (first line " +
           std::to_string((crc16(0, crlf(NewLines)) + 7) & 0xFFFF) + ", lines " +
           std::to_string(crc16(0, crlf(NewLines))) + "): not written\n"},
      {"count", crlf({oldFirst, "D2", "A2", std::string(firstLineOf(New)), ";S new", "C3"}), 13,
       "Applying the difference file... error!\n"
       "Line 6 of <NODEDIFF.060>: C3 runs past the end of the old list (4 lines)\n"},
      {"command", crlf({oldFirst, "D2", "E2"}), 13,
       "Applying the difference file... error!\n"
       "Line 3 of <NODEDIFF.060>: \"E2\" is no command (A, C or D and 1 to 32767)\n"},
      {"left over", crlf({oldFirst, "D2", "A2", std::string(firstLineOf(New)), ";S new", "C1"}), 13,
       "Applying the difference file... error!\n"
       "Line 6 of <NODEDIFF.060>:\n"
       "the last command leaves lines of the old list over (from its line 4)\n"},
      {"no crc stated",
       crlf({oldFirst, "D2", "A2", ";A Test Nodelist -- Day number 060", ";S new", "C2"}), 11,
       "New nodelist's CRC does not match (first line none, lines " +
           std::to_string(crc16(0, crlf(NewLines))) + "): not written\n"},
      {"no day number", crlf({oldFirst, "D2", "A2", ";A Test Nodelist : 1", ";S new", "C2"}), 13,
       "Applying the difference file... error!\n"
       "The new first line gives no day number: ;A Test Nodelist : 1\n"},
      {"empty", "", 13,
       "Opening file <NODEDIFF.060> for input... Ok.\nThe difference file is empty.\n"},
  };
  // A new fixture per case, so no file or output of one case can reach the next.
  for (const Case& c : cases) {
    DiffFixture d;
    EXPECT_EQ(d.apply(c.diff), c.status) << c.name;
    EXPECT_TRUE(d.f.terminal.output.ends_with(c.lastRows)) << c.name << "\n" << d.f.terminal.output;
    EXPECT_EQ(d.file("NODELIST.060"), "<none>") << c.name;
    // Looks for a partly written list under this name too, not just for the finished one.
    EXPECT_EQ(d.file("NODELIST.060.new"), "<none>") << c.name;
    EXPECT_EQ(d.file("NODELIST.053"), Old) << c.name;
  }
}

TEST(ApplyNodediffs, AListOfTheNewNameIsKeptOrRefused) {
  struct Case {
    std::string there;
    int status;
    std::string lastRow;
  } cases[] = {
      {New + "\x1A", 0,
       "Nodelist <NODELIST.060> is there already with these lines: nothing to do\n"},
      {New, 0, "Nodelist <NODELIST.060> is there already with these lines: nothing to do\n"},
      {New + ";S more\n", 10,
       "Nodelist <NODELIST.060> is there already with other lines: not replaced\n"},
      {listOf(60, OldLines), 10,
       "Nodelist <NODELIST.060> is there already with other lines: not replaced\n"},
  };
  // The first two cases differ in the Ctrl-Z alone and both count as the same lines. One more line
  // at the end, or other lines under the same day number, is refused.
  for (const Case& c : cases) {
    DiffFixture d;
    d.f.fileSystem.files["NODELIST.060"] = {c.there};
    EXPECT_EQ(d.apply(diffFrom(std::string(firstLineOf(Old)))), c.status) << c.there;
    EXPECT_TRUE(d.f.terminal.output.ends_with(c.lastRow)) << d.f.terminal.output;
    // The file must stay as it was byte for byte: the list without Ctrl-Z does not gain one.
    EXPECT_EQ(d.file("NODELIST.060"), c.there);
  }
}

TEST(ApplyNodediffs, EscStopsTheRunBeforeAnythingIsWritten) {
  DiffFixture d;
  // Three other keys come ahead of Esc, so a key that is not Esc must not end the run.
  d.f.keyboard.keys = {Key::Other, Key::Other, Key::Other, Key::Esc};
  EXPECT_EQ(d.apply(diffFrom(std::string(firstLineOf(Old)))), 1);
  EXPECT_TRUE(d.f.terminal.output.ends_with(" * Aborted! *\n")) << d.f.terminal.output;
  EXPECT_EQ(d.file("NODELIST.060"), "<none>");
}

TEST(ApplyNodediffs, ADiskFullLeavesNoNewList) {
  DiffFixture d;
  // Ten bytes are less than the first line of the new list, so the write fails after it has begun
  // and what was written must not stay behind. The expected status 61 is the error number.
  d.f.fileSystem.writeCapacity = 10;
  EXPECT_EQ(d.apply(diffFrom(std::string(firstLineOf(Old)))), 61);
  EXPECT_EQ(d.file("NODELIST.060"), "<none>");
}

}  // namespace
}  // namespace netloom
