// End-to-end tests: the real netloom binary in a temporary directory, its
// console piped and its routing file compared byte for byte.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// The rows up to the end of the scan in a run without /d. The debug test can't use them, because
// there the same phases print their findings in between, so it spells out its whole console.
const std::string NormalPhases =
    "Parsing commandline... Ok.\n"
    "Looking for nodelist... Ok.\n"
    "Opening file <NODELIST.073> for input... Ok.\n"
    "Looking for Zone 2... Ok.\n"
    "Looking for Independent Nodes... Ok.\n"
    "Looking for Regions/Nets... Ok.\n";

// The template has lines for R24 and R25 but none for R26, so the file holds two statements and
// the console is silent about the third region. Each statement goes directly below its template
// line, with its via address taken from that line: "; R24 2:240/0 Region North Shore" gives
// "route-to 2:240/0", and the words after the address play no part.
TEST(EndToEnd, WorkedExampleRoutingFileAndConsole) {
  Netloom run;
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.console, NormalPhases +
                                 "Opening file <NETLOOM.CFG> for input... Ok.\n"
                                 "Opening file <ROUTE.FD> for output... Ok.\n"
                                 "Generating file <ROUTE.FD> from file <NETLOOM.CFG>... Ok.\n"
                                 "NETLOOM done.\n");
  EXPECT_EQ(run.body(), Header +
                            "; Routing for zone 2\r\n"
                            "; R24 2:240/0 Region North Shore\r\n"
                            "route-to 2:240/0 2:2/100 2:24/* 2:240/* 2:241/*\r\n"
                            "; R25 2:250/1\r\n"
                            "route-to 2:250/1 2:25/* 2:250/*\r\n" +
                            Footer);
}

// The same input as the run without /d, now with the settings and findings shown. Three nodes are
// found although the statements name just 2:2/100, and R26 is reported as unrouted. Region 26 has
// no nets, so its row holds only "26:" and the next phase follows on that row; the comparison is
// exact and depends on this.
TEST(EndToEnd, WorkedExampleDebugConsole) {
  Netloom run;
  RunOutcome outcome = run({"/d"});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.console,
            "Parsing commandline...\n"
            " Zone: 2\n"
            " 'All'-string: *\n"
            " Routing-command: route-to\n"
            " Output-filename: ROUTE.FD\n"
            " Nodelist-path and -filename: NODELIST.*\n"
            "Looking for nodelist... Ok.\n"
            "Opening file <NODELIST.073> for input... Ok.\n"
            "Looking for Zone 2... Ok.\n"
            "Looking for Independent Nodes...\n"
            " Found 3 nodes.\n"
            "Looking for Regions/Nets...\n"
            "24: 240 241\n"
            "25: 250\n"
            "26:Opening file <NETLOOM.CFG> for input... Ok.\n"
            "Opening file <ROUTE.FD> for output... Ok.\n"
            "Generating file <ROUTE.FD> from file <NETLOOM.CFG>...\n"
            " Route Region 24 via 2:240/0... Ok.\n"
            " Route Region 25 via 2:250/1... Ok.\n"
            " Unrouted Regions in Zone 2: R26\n"
            "NETLOOM done.\n");
}

TEST(EndToEnd, UsageScreenAloneForAQuestionMarkAnywhere) {
  for (std::string argument : {"/?", "?", "-?", "/NNODELIST.??1", "--help", "-h"}) {
    Netloom run;
    RunOutcome outcome = run({"/Z2", argument});
    EXPECT_EQ(outcome.exitStatus, 0) << argument;
    // Comparing the whole console shows that no phase was started, not even the row about the
    // command line.
    EXPECT_EQ(outcome.console,
              "NETLOOM v0.06 - routing from the nodelist\n"
              "This program generates a routing-file for FrontDoor/InterMail/Squish.\n"
              "\n"
              "Syntax: NETLOOM <parameterlist>\n"
              "\n"
              " Parameter      Meaning                          Default\n"
              " ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
              " /N<Dir/Name>   your Nodelist-dir and name       NODELIST.*\n"
              " /Z<Zone>       Zone to work on                  2\n"
              " /S<String>     routing-String meaning 'all'     * (for FD)\n"
              " /R<String>     Route-command                    route-to (for FD)\n"
              " /O<Filename>   Output-filename                  ROUTE.FD (for FD)\n"
              " /D             Debug-mode (more screen-output)  disabled\n"
              " /L<Number>     Split longer route statements    no limit\n"
              "\n"
              "Long forms: --name=VALUE or --name VALUE; a value is one word of the shell.\n"
              " --nodelist=PATTERN    same as /N\n"
              " --zone=ZONE           same as /Z\n"
              " --all=WORD            same as /S\n"
              " --verb=TEXT           same as /R; may hold a blank: --verb='route normal'\n"
              " --output=FILE         same as /O\n"
              " --debug               same as /D\n"
              " --limit=N             same as /L\n"
              " --template=FILE       the template, instead of NETLOOM.CFG in this directory\n"
              " --check               a dry run: no file written, findings shown (exit 3)\n"
              " --findings=FILE       --check, and its problems and notes to FILE\n"
              " --apply-diff=FILE     apply a difference file to its list (several: in turn)\n"
              " --mailer=NAME         preset: hpt squish fidogate crashmail sbbsecho intermail\n"
              " --statement=FORMAT    statement layout: %VIA% %TARGETS% %TARGET% %AKA% \\n %%\n"
              " --comment=C           the comment character written for ';'\n"
              " --aka=ADDRESS         this system's own address (CrashMail's %AKA%)\n"
              " --new-template        write a starter template for the zone instead\n"
              " --version             the version row, and nothing else\n"
              " --help                this screen (so does -h, or a ? anywhere)\n"
              "\n"
              "Example: NETLOOM /nd:\\nodelist\\nodelist.* /z1 /sAll /oc:\\im\\route.im\n")
        << argument;
    EXPECT_FALSE(run.dir.exists("ROUTE.FD"));
  }
}

// A version request wins over valid options on both sides of it and ends with 0; an unknown option
// ends with 2. The hint turns the dash into a slash where one letter follows, so -Z1 suggests /Z1
// and -o suggests /o in the case typed. For a long name or a bare dash it falls back to /Z2.
TEST(EndToEnd, ArgumentsWithADashNeverRun) {
  struct Case {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string console;
  } cases[] = {
      {{"--version"}, 0, "NETLOOM v0.06 (0.7.0)\n"},
      {{"/Z2", "--version", "/D"}, 0, "NETLOOM v0.06 (0.7.0)\n"},
      {{"-Z1"}, 2, "Unknown option -Z1: options start with /, as in /Z1\n"},
      {{"/D", "-o", "x"}, 2, "Unknown option -o: options start with /, as in /o\n"},
      {{"--frobnicate"}, 2, "Unknown option --frobnicate: options start with /, as in /Z2\n"},
      {{"help", "-"}, 2, "Unknown option -: options start with /, as in /Z2\n"},
  };
  for (const Case& c : cases) {
    Netloom run;
    // An output file from an earlier run is put in place, so that truncating or replacing it would
    // be noticed.
    run.dir.write("ROUTE.FD", "last week\r\n");
    RunOutcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.arguments[0];
    EXPECT_EQ(outcome.console, c.console);
    EXPECT_EQ(run.dir.read("ROUTE.FD"), "last week\r\n") << c.arguments[0];
    // The exact list of names also catches temporary files left behind.
    EXPECT_EQ(run.dir.names(),
              (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD"}));
  }
}

// An empty nodelist or template text leaves that file out of the directory, which is how the NOT
// FOUND and "template missing" cases come about. Ends that the program words itself give 1, while
// a numbered error gives its own number, here 53 and 64. The usage case is recognized by
// "route.im", the last word of its screen.
TEST(EndToEnd, ExitStatusOfEveryEnd) {
  struct Case {
    std::string name, nodelist, templateText;
    std::vector<std::string> arguments;
    std::string keys;
    int exitStatus;
    std::string consoleEnd;
  } cases[] = {
      {"done", WorkedNodelist, WorkedTemplate, {}, "", 0, "NETLOOM done.\n"},
      {"usage", WorkedNodelist, WorkedTemplate, {"/?"}, "", 0, "route.im\n"},
      {"NOT FOUND", "", WorkedTemplate, {}, "", 1, "Looking for nodelist... NOT FOUND!\n"},
      {"zone not found",
       WorkedNodelist,
       WorkedTemplate,
       {"/Z7"},
       "",
       1,
       "Looking for Zone 7... not found!\n"},
      {"aborted",
       WorkedNodelist,
       WorkedTemplate,
       {},
       "a\x1b",
       1,
       "Looking for Zone 2...  * Aborted! *\n"},
      {"template missing",
       WorkedNodelist,
       "",
       {},
       "",
       53,
       "Opening file <NETLOOM.CFG> for input...\nError 53 at pgm-ctr: 10\nFile not found: "
       "NETLOOM.CFG in {cwd}\n"},
      {"bad output name",
       WorkedNodelist,
       WorkedTemplate,
       {"/O"},
       "",
       64,
       "Opening file <> for output...\nError 64 at pgm-ctr: 20\nBad file name (empty, too long, or "
       "with * or ?)\n"},
  };
  for (const Case& c : cases) {
    Netloom run(c.nodelist, c.templateText);
    RunOutcome outcome = run(c.arguments, c.keys);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.name;
    // {cwd} in the expected text stands for the temporary directory, which is known only once the
    // run object exists, so it is filled in here and not in the table.
    EXPECT_TRUE(outcome.console.ends_with(withDirectory(c.consoleEnd, run.dir))) << c.name << ":\n"
                                                                                 << outcome.console;
  }
}

// Each numbered error is followed by a row that says what it was about, with the file name where
// there is one: "a*b" is added to the row of error 64, while the empty name in the test above adds
// nothing. Exit statuses are not looked at here.
TEST(EndToEnd, ErrorReportIsFollowedByWhatWentWrong) {
  // Longer than the 32,750 characters a template line may have, so error 15 is certain.
  const std::string tooLong(40000, 'x');
  struct Case {
    std::string nodelist, templateText;
    std::vector<std::string> arguments;
    // Several output names below pick their error by what they point to: /dev/full fails writes as
    // if the disk were full, "." is a directory, and NODELIST.073 is the list the run is reading.
    // The last must be refused before it is opened for writing, or the input would be lost.
    std::string lastRows;
  } cases[] = {
      {WorkedNodelist, "", {}, "Error 53 at pgm-ctr: 10\nFile not found: NETLOOM.CFG in {cwd}\n"},
      {WorkedNodelist,
       WorkedTemplate,
       {"/O/dev/full"},
       "Error 61 at pgm-ctr: 21\nDisk full while writing /dev/full\n"},
      {"\x1A",
       WorkedTemplate,
       {},
       "Error 62 at pgm-ctr: 11\nNODELIST.073 ends before the line that was expected (empty?)\n"},
      {WorkedNodelist,
       WorkedTemplate,
       {"/Oa*b"},
       "Error 64 at pgm-ctr: 20\nBad file name (empty, too long, or with * or ?): a*b\n"},
      {WorkedNodelist,
       WorkedTemplate,
       {"/ONODELIST.073"},
       "Error 70 at pgm-ctr: 20\nRefused: NODELIST.073 is in use, on a read-only medium, or an "
       "input of this run\n"},
      {WorkedNodelist,
       WorkedTemplate,
       {"/O."},
       "Error 75 at pgm-ctr: 20\nAccess denied (or not a plain file): .\n"},
      {WorkedNodelist,
       WorkedTemplate,
       {"/Ono/such/dir/ROUTE.FD"},
       "Error 76 at pgm-ctr: 20\nPath not found: no/such/dir/ROUTE.FD\n"},
      {WorkedNodelist,
       tooLong + "\r\n",
       {},
       "Error 15 at pgm-ctr: 11\nA line of NETLOOM.CFG is longer than 32,750 characters\n"},
      {crlf({"Zone,2,Z,T,C,31-1-1,9600", "; a comment among the nodes", ";"}),
       WorkedTemplate,
       {},
       "Error 5 at pgm-ctr: 13\nMalformed line: a field is missing or too long\n"},
  };
  for (const Case& c : cases) {
    Netloom run(c.nodelist, c.templateText);
    RunOutcome outcome = run(c.arguments);
    EXPECT_TRUE(outcome.console.ends_with(withDirectory(c.lastRows, run.dir))) << outcome.console;
  }
}

// Files of the right name exist, so the message differs from NOT FOUND, but none has a usable
// extension. Three digits are not enough: 000 is passed over just like ZIP and the name without an
// extension.
TEST(EndToEnd, NoExtensionFound) {
  // The empty text keeps the default NODELIST.073 out, which would otherwise be found and used.
  Netloom run("");
  run.dir.write("NODELIST.ZIP", "x");
  run.dir.write("NODELIST.000", "x");
  run.dir.write("NODELIST", "x");
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.console,
            "Parsing commandline... Ok.\nLooking for nodelist... no extension .### found!\n");
  EXPECT_EQ(outcome.exitStatus, 1);
}

}  // namespace
}  // namespace netloom::testing
