// The command line as a Linux user types it: long options beside the slash
// letters, and a row for every word that sets nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// The first list is taken by value, so the caller's words stay as they were.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each slash form and its long form, as --name=VALUE and as --name VALUE,
// give the same console and the same routing file.
TEST(CommandLineRun, SlashAndLongFormsRunAlike) {
  // Only the /O case names its output; the others fall back to ROUTE.FD. The last case mixes small
  // and capital letters and several options, so it also shows that the case of a slash letter does
  // not matter.
  struct Case {
    std::vector<std::string> slash, equals, spaced;
    std::string output = "ROUTE.FD";
  } cases[] = {
      {{"/NNODELIST.0*"}, {"--nodelist=NODELIST.0*"}, {"--nodelist", "NODELIST.0*"}},
      {{"/Z3"}, {"--zone=3"}, {"--zone", "3"}},
      {{"/SAll"}, {"--all=All"}, {"--all", "All"}},
      {{"/RRoute"}, {"--verb=Route"}, {"--verb", "Route"}},
      {{"/Oroute.hpt"}, {"--output=route.hpt"}, {"--output", "route.hpt"}, "route.hpt"},
      {{"/D"}, {"--debug"}, {"--debug"}},
      {{"/L30"}, {"--limit=30"}, {"--limit", "30"}},
      {{"/d", "/L30", "/Z2", "/sWorld"},
       {"--debug", "--limit=30", "--zone=2", "--all=World"},
       {"--debug", "--limit", "30", "--zone", "2", "--all", "World"}},
  };
  int filesCompared = 0;
  for (const Case& c : cases) {
    Netloom slashRun;
    RunOutcome slash = slashRun(c.slash);
    // The slash run decides whether there is a file to compare. For /Z3 there is none, and the
    // directory listings must still agree.
    bool written = slashRun.dir.exists(c.output);
    filesCompared += written ? 1 : 0;
    for (const std::vector<std::string>& words : {c.equals, c.spaced}) {
      // A new directory for each run keeps the files of one form from passing as the output of
      // another.
      Netloom longRun;
      RunOutcome outcome = longRun(words);
      EXPECT_EQ(outcome.exitStatus, slash.exitStatus) << words[0];
      EXPECT_EQ(outcome.console, slash.console) << words[0];
      EXPECT_EQ(longRun.dir.names(), slashRun.dir.names()) << words[0];
      if (written) {
        // The runs happen at different moments, so the time stamp must go before the files can be
        // equal.
        EXPECT_EQ(withoutTimestamp(longRun.dir.read(c.output)),
                  withoutTimestamp(slashRun.dir.read(c.output)))
            << words[0];
      }
    }
  }
  // Counts cases, not runs: 8 cases less /Z3. Without it, runs that wrote nothing would skip the
  // file comparison and still pass.
  EXPECT_EQ(filesCompared, 7);  // every case but the zone without its ';' line
}

// The shell hands over "route normal" as a single argument, and the whole of it takes the place of
// route-to at the head of the statement.
TEST(CommandLineRun, AVerbWithABlankIsOneWord) {
  Netloom run;
  EXPECT_EQ(run({"--verb=route normal"}).exitStatus, 0);
  EXPECT_NE(run.body().find("\r\nroute normal 2:240/0 2:2/100 2:24/* 2:240/* 2:241/*\r\n"),
            std::string::npos)
      << run.body();
}

// A refused option ends the run with status 2 before any pass starts: the console holds that one
// row and nothing else, not even the row for parsing. A good /Z2 before the bad word does not
// help.
TEST(CommandLineRun, RefusedLongOptionsTouchNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string console;
  } cases[] = {
      {{"/Z2", "--zone"}, "Option --zone lacks its value: write --zone=ZONE\n"},
      {{"--debug=1"}, "Option --debug takes no value: write --debug\n"},
      {{"--zones=2"}, "Unknown option --zones=2: options start with /, as in /Z2\n"},
  };
  for (const Case& c : cases) {
    Netloom run;
    run.dir.write("ROUTE.FD", "last week\r\n");
    RunOutcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitStatus, 2) << c.arguments[0];
    EXPECT_EQ(outcome.console, c.console);
    EXPECT_EQ(run.dir.read("ROUTE.FD"), "last week\r\n");
    EXPECT_EQ(run.dir.names(),
              (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD"}));
  }
}

/// A path as the console shows it (the temporary paths are ASCII).
std::string upperCase(std::string path) {
  // The unsigned char parameter keeps bytes above 0x7F from reaching toupper as negative values,
  // for which its result is undefined.
  std::ranges::transform(path, path.begin(), [](unsigned char c) { return std::toupper(c); });
  return path;
}

// A run from cron in the nodelist's directory, the template and the
// routing file named by their paths.
TEST(CommandLineRun, TemplateNamedFromAnotherDirectory) {
  // Stands for the directory the cron job does not run in: it holds the template and receives the
  // routing file.
  TempDirectory fido;
  fido.write("netloom.cfg", WorkedTemplate);  // found whatever its case
  Netloom reference;
  ASSERT_EQ(reference({}).exitStatus, 0);
  // This run's own directory holds just the nodelist, as the last names() check confirms, so the
  // template can come only from the path given.
  Netloom run(WorkedNodelist, "");
  const std::string templatePath = fido.pathOf("NETLOOM.CFG");
  const std::string output = fido.pathOf("route.hpt");
  RunOutcome outcome = run({"--template=" + templatePath, "--output=" + output});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
  // The long row of the template pass wraps before the template's name.
  const std::string& console = outcome.console;
  // The console shows paths in capitals, so the expected path must be raised the same way.
  EXPECT_NE(console.find("\nOpening file <" + upperCase(templatePath) + "> for input... Ok.\n"),
            std::string::npos)
      << console;
  EXPECT_NE(console.find("\nGenerating file <" + upperCase(output) + "> from file <"),
            std::string::npos)
      << console;
  EXPECT_TRUE(console.ends_with(upperCase(templatePath) + ">... Ok.\nNETLOOM done.\n")) << console;
  // The same template and nodelist must route alike wherever the files lie, so an ordinary run
  // supplies the expected text.
  EXPECT_EQ(withoutTimestamp(fido.read("route.hpt")), reference.body());
  EXPECT_EQ(run.dir.names(), std::vector<std::string>{"NODELIST.073"});

  // Naming only the output does not move the search for the template: fido holds one, yet the
  // program looks in its working directory and stops with 53.
  Netloom withoutTemplate(WorkedNodelist, "");
  RunOutcome missing = withoutTemplate({"--output=" + output});
  EXPECT_EQ(missing.exitStatus, 53);
  EXPECT_TRUE(missing.console.ends_with(withDirectory(
      "\nError 53 at pgm-ctr: 10\nFile not found: NETLOOM.CFG in {cwd}\n", withoutTemplate.dir)))
      << missing.console;
}

// my.cfg and MY.CFG count as one file, so the run is refused with 70. Otherwise the routing file
// would overwrite the template it is made from.
TEST(CommandLineRun, RoutingFileOverTheNamedTemplateIsRefused) {
  Netloom run(WorkedNodelist, "");
  run.dir.write("my.cfg", WorkedTemplate);
  RunOutcome outcome = run({"--template", "my.cfg", "/OMY.CFG"});
  EXPECT_EQ(outcome.exitStatus, 70) << outcome.console;
  EXPECT_EQ(run.dir.read("my.cfg"), WorkedTemplate);
}

// The words and the rows below go in the same order, one row a word, so a change to one needs the
// same change to the other.
const std::vector<std::string> IgnoredWords = {"NODELIST.067", "/X5", "/", "/srv/fido/NODELIST.074",
                                               "/Labc"};
// Four words are ignored outright. The path is only called odd, because /s is a real option and
// still takes effect.
const std::string IgnoredRows =
    "Ignored: NODELIST.067 (a nodelist goes in --nodelist=)\n"
    "Ignored: /X5 (no option /X; see netloom --help)\n"
    "Ignored: / (a letter must follow the /; see netloom --help)\n"
    "Odd value: /srv/fido/NODELIST.074 (a path? a nodelist goes in --nodelist=)\n"
    "Ignored: /Labc (the limit must be a number of 1 or more)\n";

// The words still do what they always did: /S takes the path as its mask.
TEST(CommandLineRun, WordsThatSetNothingAreReported) {
  // The expected file comes from the path alone. An equal result for all five words shows that the
  // other four changed nothing.
  Netloom plain;
  ASSERT_EQ(plain({"/Srv/fido/NODELIST.074"}).exitStatus, 0);
  Netloom run;
  RunOutcome outcome = run(IgnoredWords);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_TRUE(outcome.console.starts_with("Parsing commandline... Ok.\n" + IgnoredRows +
                                          "Looking for nodelist... Ok.\n"))
      << outcome.console;
  EXPECT_EQ(run.body(), plain.body());
  EXPECT_NE(run.body().find(" 2:24/rv/fido/NODELIST.074 "), std::string::npos);

  Netloom debug;
  RunOutcome debugOutcome = debug(joined({"/D"}, IgnoredWords));
  // With /D the rows come after the debug listing, and still before the search for the nodelist.
  EXPECT_NE(debugOutcome.console.find(" Nodelist-path and -filename: NODELIST.*\n" + IgnoredRows +
                                      "Looking for nodelist... Ok.\n"),
            std::string::npos)
      << debugOutcome.console;
}

// An ignored limit sets nothing: the limit before it still splits.
TEST(CommandLineRun, AnIgnoredLimitLeavesTheLimitBeforeIt) {
  Netloom limited;
  ASSERT_EQ(limited({"/L30"}).exitStatus, 0);
  Netloom unlimited;
  ASSERT_EQ(unlimited({}).exitStatus, 0);
  // If a limit of 30 changed nothing in this template, the comparisons in the loop could not tell
  // a kept limit from a lost one.
  ASSERT_NE(limited.body(), unlimited.body());
  // 0 and -3 are numbers but below 1, so they are turned away like the letters. In particular, /L0
  // does not lift a limit set before it.
  for (std::string ignored : {"/Labc", "/L0", "--limit=-3"}) {
    Netloom run;
    RunOutcome outcome = run({"/L30", ignored});
    EXPECT_EQ(outcome.exitStatus, 0) << ignored;
    EXPECT_NE(outcome.console.find("\nIgnored: " + ignored +
                                   " (the limit must be a number of 1 "
                                   "or more)\n"),
              std::string::npos)
        << outcome.console;
    EXPECT_EQ(run.body(), limited.body()) << ignored;
  }
}

// Region 24 routes the zone's own node (code 31), region 25 node 5.
TEST(CommandLineRun, EachIgnoredWordIsAFindingOfTheCheck) {
  const std::string nodelist = crlf({"Zone,2,Zone,Town,Coordinator,31-10-555-100,9600,CM",
                                     ",5,Node_Five,Town,Sysop,32-20-555-105,9600,CM", ";",
                                     "Region,24,North,Town,Coordinator,31-30-555-124,9600,CM",
                                     "Host,240,Net_240,Town,Host,31-40-555-240,9600,CM",
                                     "Region,25,East,Town,Coordinator,32-30-555-125,9600,CM"});
  // Each via a node of the list: --check looks them up.
  const std::string templateText = crlf({"; R24 2:240/0", "; R25 2:25/0"});
  // The same list and template pass with a well-formed /S, so each status 3 below comes from the
  // added word.
  Netloom clean(nodelist, templateText);
  EXPECT_EQ(clean({"--check", "/S*"}).exitStatus, 0);
  // Run one at a time, since a single bad word among the five would be enough for status 3.
  for (const std::string& word : IgnoredWords) {
    Netloom run(nodelist, templateText);
    RunOutcome outcome = run({"--check", word});
    EXPECT_EQ(outcome.exitStatus, 3) << word << ":\n" << outcome.console;
  }
  Netloom all(nodelist, templateText);
  RunOutcome outcome = all(joined({"--check"}, IgnoredWords));
  EXPECT_EQ(outcome.exitStatus, 3);
  // The check's first problems, in rows that fit.
  const std::string problemRows =
      "Problem: Ignored: NODELIST.067 (a nodelist goes in --nodelist=)\n"
      "Problem: Ignored: /X5 (no option /X; see netloom --help)\n"
      "Problem: Ignored: / (a letter must follow the /; see netloom --help)\n"
      "Problem: Odd value: /srv/fido/NODELIST.074 (a path? a nodelist goes in\n"
      "  --nodelist=)\n"
      "Problem: Ignored: /Labc (the limit must be a number of 1 or more)\n";
  // The search starts at the template pass, because the findings follow it. Should that row be
  // absent, the inner npos makes the outer find give npos as well.
  std::size_t findings =
      outcome.console.find("\nProblem: ", outcome.console.find("Generating file"));
  // Must stop here: npos + 1 wraps to 0, and the comparison would read from the start of the
  // console.
  ASSERT_NE(findings, std::string::npos) << outcome.console;
  // Only as many characters as the expected rows have are compared, so later findings and the
  // count stay out. The odd value row has 74 characters by itself but 83 with "Problem: " before
  // it, which is why it wraps here and not in IgnoredRows.
  EXPECT_EQ(outcome.console.substr(findings + 1, problemRows.size()), problemRows)
      << outcome.console;
  // Even with problems found, the check leaves no routing file behind.
  EXPECT_EQ(all.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073"}));
}

}  // namespace
}  // namespace netloom::testing
