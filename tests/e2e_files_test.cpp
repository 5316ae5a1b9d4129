// File names and file errors through the real binary.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// Runs the real binary in a fresh folder for each case and judges it by its exit status, its
// console text and the files it leaves. The tests hand their input texts to Netloom or write them
// into run.dir, call run(...) with a command line, then read the routing file whole or through
// run.body(). Two text builders serve the line end test: one swaps CR LF for another line end, the
// other pushes a CR LF across a read boundary. The console shows file names in capitals, so a
// console check and a disk check of the same file may spell its name differently.
TEST(Files, LetterCaseOfNamesCarriesNoMeaning) {
  Netloom run("", "");
  run.dir.write("nodelist.123", WorkedNodelist);
  run.dir.write("netloom.cfg", WorkedTemplate);
  // The default output is ROUTE.FD, but the old file has a lower-case name. A run that ignored the
  // existing spelling would leave two files side by side on a case-sensitive disk.
  run.dir.write("route.fd", "old contents");
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
  EXPECT_NE(outcome.console.find("Opening file <NODELIST.123> for input... Ok."),
            std::string::npos);
  EXPECT_FALSE(run.dir.exists("ROUTE.FD"));  // the existing route.fd was rewritten
  EXPECT_TRUE(run.dir.read("route.fd").find("; Source: NODELIST.123\r\n") != std::string::npos);

  // No route.cfg exists yet, so no spelling on disk can be taken over.
  RunOutcome created = run({"/Oroute.cfg"});
  EXPECT_EQ(created.exitStatus, 0);
  EXPECT_NE(created.console.find("Opening file <ROUTE.CFG> for output... Ok."), std::string::npos);
  EXPECT_TRUE(run.dir.exists("route.cfg"));  // a new file keeps the name as typed
  EXPECT_FALSE(run.dir.exists("ROUTE.CFG"));
}

TEST(Files, NodelistPatternWithADirectoryPart) {
  for (std::string pattern : {"/Nnl/nodelist.*", "/Nnl\\nodelist.*"}) {
    Netloom run("");
    ::mkdir((run.dir.path() + "/nl").c_str(), 0755);
    run.dir.write("nl/NODELIST.073", WorkedNodelist);
    RunOutcome outcome = run({pattern});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
    // substr(2, 3) skips the "/N": the first pattern gives "nl/", the second "nl\". The console
    // keeps the separator as typed, so the expected name follows it.
    std::string shown = pattern.substr(2, 3) == "nl/" ? "NL/NODELIST.073" : "NL\\NODELIST.073";
    EXPECT_NE(outcome.console.find("Opening file <" + shown + "> for input... Ok."),
              std::string::npos)
        << outcome.console;
    EXPECT_EQ(run.body(), Header +
                              "; Routing for zone 2\r\n; R24 2:240/0 Region North Shore\r\n"
                              "route-to 2:240/0 2:2/100 2:24/* 2:240/* 2:241/*\r\n"
                              "; R25 2:250/1\r\nroute-to 2:250/1 2:25/* 2:250/*\r\n" +
                              Footer);
  }
}

/// The text with every CR LF turned into the given line end.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the pair counts: a lone CR or LF is copied as it is. compare() stops at the end of the
    // text, so the last character needs no bounds check.
    if (text.compare(i, 2, "\r\n") == 0) {
      out += lineEnd;
      // Steps over the LF; the loop's own step passes the CR. Without it, "a\r\nb" with the line
      // end "\n" would become "a\n\nb".
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

/// The text behind comment lines whose last CR LF falls across two 256 KiB
/// reads: the CR is the last byte of the first read.
std::string withCrLfAcrossReads(const std::string& text) {
  // The CR lands on the boundary only while this equals the size of the binary's reads. Another
  // value would still give valid text, and the case would pass without testing the split.
  constexpr std::size_t ReadSize = 256 * 1024;
  std::string comments;
  while (ReadSize - 1 - comments.size() > 1000) comments += ";A " + std::string(997, 'x') + "\r\n";
  // A full line takes 1,002 bytes, so 261 of them make 261,522 and leave 621 before the CR. Three
  // go to ";A " and 618 to the filler, which puts the CR at index 262,143 and the LF first in the
  // next read. The rest must be at least 3, or the unsigned count would wrap.
  comments += ";A " + std::string(ReadSize - 1 - comments.size() - 3, 'x');
  return comments + "\r\n" + text;
}

TEST(Files, EveryLineEndGivesTheSameRoutingFile) {
  Netloom reference;
  ASSERT_EQ(reference({}).exitStatus, 0);
  const std::string expected = reference.body();
  // The template's long first line is copied behind the header.
  std::string longLine = withCrLfAcrossReads("");
  std::string expectedWithLongLine = expected;
  // The nodelist gets the same filler in that case, but none of it reaches the routing file, so
  // one insertion is enough. insert() throws if "; Routing" is not found.
  expectedWithLongLine.insert(expected.find("; Routing"), longLine);
  struct Case {
    std::string name, nodelist, templateText, expectedBody;
  } cases[] = {
      {"LF", withLineEnds(WorkedNodelist, "\n"), withLineEnds(WorkedTemplate, "\n"), expected},
      {"CR", withLineEnds(WorkedNodelist, "\r"), withLineEnds(WorkedTemplate, "\r"), expected},
      {"LF nodelist, CR LF template", withLineEnds(WorkedNodelist, "\n"), WorkedTemplate, expected},
      {"CR LF nodelist, LF template", WorkedNodelist, withLineEnds(WorkedTemplate, "\n"), expected},
      {"CR LF across reads", withCrLfAcrossReads(WorkedNodelist),
       withCrLfAcrossReads(WorkedTemplate), expectedWithLongLine},
  };
  for (const Case& c : cases) {
    Netloom run(c.nodelist, c.templateText);
    RunOutcome outcome = run({});
    EXPECT_EQ(outcome.exitStatus, 0) << c.name << "\n" << outcome.console;
    EXPECT_EQ(run.body(), c.expectedBody) << c.name;
  }
}

TEST(Files, DirectoriesAreNeverNodelists) {
  Netloom run("");
  ::mkdir((run.dir.path() + "/NODELIST.123").c_str(), 0755);
  // With a directory as the sole match, the search must end as if the folder held nothing: exit
  // status 1 and no error number.
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.console, "Parsing commandline... Ok.\nLooking for nodelist... NOT FOUND!\n");
  EXPECT_EQ(outcome.exitStatus, 1);

  // NODELIST.340/ would read as 40, and win over 351 by the year's turn.
  ::mkdir((run.dir.path() + "/NODELIST.340").c_str(), 0755);
  run.dir.write("NODELIST.351", WorkedNodelist);
  RunOutcome chosen = run({});
  EXPECT_EQ(chosen.exitStatus, 0) << chosen.console;
  EXPECT_NE(chosen.console.find("Opening file <NODELIST.351> for input... Ok."), std::string::npos)
      << chosen.console;
}

TEST(Files, EscEndsARunWhoseOpenOfAFifoWaits) {
  // A FIFO no program has open: its open would wait for the other end.
  // Other keys first: each is taken while the open waits, until the Esc.
  const std::string keys = std::string(30, 'a') + "\x1b";
  struct Case {
    std::string fifo;
    std::vector<std::string> arguments;
    std::string lastRow;
  } cases[] = {
      {"NODELIST.073", {}, "Opening file <NODELIST.073> for input...  * Aborted! *\n"},
      {"NETLOOM.CFG", {}, "Opening file <NETLOOM.CFG> for input...  * Aborted! *\n"},
      {"route.fifo", {"/Oroute.fifo"}, "Opening file <ROUTE.FIFO> for output...  * Aborted! *\n"},
  };
  for (const Case& c : cases) {
    Netloom run;
    // The nodelist and the template are there as plain files already, and mkfifo fails on a name
    // in use. route.fifo is a new name.
    if (c.fifo != "route.fifo") ::unlink(run.dir.pathOf(c.fifo).c_str());
    ASSERT_EQ(::mkfifo(run.dir.pathOf(c.fifo).c_str(), 0644), 0);
    auto start = std::chrono::steady_clock::now();
    RunOutcome outcome = run(c.arguments, keys);
    // Thirty-one keys share these ten seconds, so the wait per key has to average less than about
    // a third of a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.fifo;
    EXPECT_EQ(outcome.exitStatus, 1) << c.fifo << "\n" << outcome.console;
    EXPECT_TRUE(outcome.console.ends_with(c.lastRow)) << c.fifo << "\n" << outcome.console;
  }
}

TEST(Files, OutputNamingTheTemplateIsRefused) {
  // All three options reach the NETLOOM.CFG on disk: by another letter case, by its exact name and
  // through "./". Comparing the typed text with the template's name would miss two of them.
  for (std::string option : {"/Onetloom.cfg", "/ONETLOOM.CFG", "/O./NETLOOM.CFG"}) {
    Netloom run;
    RunOutcome outcome = run({option});
    EXPECT_EQ(outcome.exitStatus, 70) << option;
    EXPECT_TRUE(outcome.console.ends_with(
        "> for output...\nError 70 at pgm-ctr: 20\nRefused: " +
        std::string(option == "/O./NETLOOM.CFG" ? "./NETLOOM.CFG" : "NETLOOM.CFG") +
        " is in use, on a read-only medium, or an input of this run\n"))
        << outcome.console;
    // Shows that the refusal comes before the output is opened for writing, which would have
    // emptied the template.
    EXPECT_EQ(run.dir.read("NETLOOM.CFG"), WorkedTemplate) << option;
  }
}

TEST(Files, OutputErrors) {
  // The first four cases fail while the output is opened, before "Ok." appears. /dev/full opens
  // and fails at the first data written, hence its "Ok." and the other counter. With "/O" and "x"
  // the name stays empty: a slash option does not take the next argument as its value.
  struct Case {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string consoleEnd;
  } cases[] = {
      {{"/Osub"},
       75,
       "Opening file <SUB> for output...\nError 75 at pgm-ctr: 20\nAccess denied (or not a plain "
       "file): sub\n"},
      {{"/O"},
       64,
       "Opening file <> for output...\nError 64 at pgm-ctr: 20\nBad file name (empty, too long, or "
       "with * or ?)\n"},
      {{"/O", "x"},
       64,
       "Opening file <> for output...\nError 64 at pgm-ctr: 20\nBad file name (empty, too long, or "
       "with * or ?)\n"},
      {{"/Omissing/route.fd"},
       76,
       "Opening file <MISSING/ROUTE.FD> for output...\nError 76 at pgm-ctr: 20\nPath not found: "
       "missing/route.fd\n"},
      {{"/O/dev/full"},
       61,
       "Opening file </DEV/FULL> for output... Ok.\n\nError 61 at pgm-ctr: 21\nDisk full while "
       "writing /dev/full\n"},
  };
  for (const Case& c : cases) {
    Netloom run;
    ::mkdir((run.dir.path() + "/sub").c_str(), 0755);
    RunOutcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.arguments[0];
    EXPECT_TRUE(outcome.console.ends_with(c.consoleEnd)) << outcome.console;
  }
}

TEST(Files, MissingTemplateLeavesTheRoutingFileUntouched) {
  Netloom run(WorkedNodelist, "");
  run.dir.write("ROUTE.FD", "last week's routes\r\n");
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.exitStatus, 53);
  EXPECT_TRUE(outcome.console.ends_with(
      withDirectory("Looking for Regions/Nets... Ok.\nOpening file <NETLOOM.CFG> for "
                    "input...\nError 53 at pgm-ctr: 10\nFile not found: NETLOOM.CFG in {cwd}\n",
                    run.dir)))
      << outcome.console;
  // The template has to be opened before the routing file. The other order would empty last week's
  // routes and then find nothing to replace them with.
  EXPECT_EQ(run.dir.read("ROUTE.FD"), "last week's routes\r\n");
}

TEST(Files, TemplateIsADirectory) {
  Netloom run(WorkedNodelist, "");
  ::mkdir((run.dir.path() + "/NETLOOM.CFG").c_str(), 0755);
  RunOutcome outcome = run({});
  // On Linux, opening a directory for reading succeeds and only the read fails, so this refusal
  // cannot rest on the result of the open alone.
  EXPECT_EQ(outcome.exitStatus, 75);
  EXPECT_TRUE(outcome.console.ends_with(
      "Error 75 at pgm-ctr: 10\nAccess denied (or not a plain file): NETLOOM.CFG\n"))
      << outcome.console;
}

}  // namespace
}  // namespace netloom::testing
