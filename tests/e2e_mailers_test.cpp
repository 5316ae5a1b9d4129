// The mailer templates of examples/templates with the command lines the
// README gives for them, on the example nodelist.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// Holds the example templates, the README and the binary to one another: the command line named in
// a template must stand in the README word for word, must run in a shell and must give the
// statements listed here. runLineOf cuts that line out of the template, and statementsIn reduces
// the routing file to the lines of one verb, in file order. A change to a template, to the README
// or to the example nodelist can therefore call for a change in the others or in the table. A
// second test checks how a statement is split around the exact line limit.
std::string readExample(const std::string& path) {
  return readFile(std::string(NETLOOM_EXAMPLES) + "/" + path);
}

std::vector<std::string> statementsIn(const std::string& file, const std::string& verb) {
  std::vector<std::string> statements;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line, '\n');) {
    // The blank keeps a longer word with the same beginning out. getline leaves the CR on the
    // line, so the last character is cut; the matched verb ensures there is one.
    if (line.starts_with(verb + " ")) statements.push_back(line.substr(0, line.size() - 1));
  }
  return statements;
}

/// The command line a template's "; Run: " line names, as the README gives it.
std::string runLineOf(const std::string& templateText) {
  std::size_t at = templateText.find("; Run: netloom ");
  if (at == std::string::npos) return {};
  // Skips only "; Run: ", so the result still begins with "netloom", which the caller replaces
  // with the path of the binary under test.
  std::size_t from = at + std::string("; Run: ").size();
  return templateText.substr(from, templateText.find('\r', from) - from);
}

TEST(MailerTemplates, EachTemplatesCommandLineGivesItsStatements) {
  // For sbbsecho only the Route lines carry the verb, so its list shows vias without their
  // targets: three times 2:240/0, then six times 2:250/0.
  struct Case {
    std::string folder, output, verb;
    std::vector<std::string> statements;
  } cases[] = {
      {"frontdoor",
       "ROUTE.FD",
       "route-to",
       {"route-to 2:240/0 2:24/* 2:240/* 2:241/*",
        "route-to 2:250/0 2:2/0 2:2/2 2:2/5 2:25/* 2:250/* 2:251/*", "route-to 2:2/2 2:*"}},
      {"intermail",
       "route.im",
       "route-to",
       {"route-to 2:240/0 2:24/All 2:240/All 2:241/All",
        "route-to 2:250/0 2:2/0 2:2/2 2:2/5 2:25/All 2:250/All 2:251/All"}},
      {"husky-hpt",
       "route.hpt",
       "route\tnormal",
       {"route\tnormal 2:240/0 2:24/* 2:240/* 2:241/*",
        "route\tnormal 2:250/0 2:2/0 2:2/2 2:2/5 2:25/* 2:250/* 2:251/*"}},
      {"squish",
       "route.cfg",
       "Route\tNormal",
       {"Route\tNormal 2:240/0 2:24/All 2:240/All 2:241/All",
        "Route\tNormal 2:250/0 2:2/0 2:2/2 2:2/5 2:25/All 2:250/All 2:251/All"}},
      {"fidogate",
       "route.fidogate",
       "route normal",
       {"route normal 2:240/0 2:24/* 2:240/* 2:241/*",
        "route normal 2:250/0 2:2/0 2:2/2 2:2/5 2:25/* 2:250/* 2:251/*",
        "route normal 2:2/2 world"}},
      {"crashmail",
       "route.crashmail",
       "ROUTE",
       {"ROUTE \"2:24/*.*\" \"2:240/0\" 2:2/9999", "ROUTE \"2:240/*.*\" \"2:240/0\" 2:2/9999",
        "ROUTE \"2:241/*.*\" \"2:240/0\" 2:2/9999", "ROUTE \"2:2/0.*\" \"2:250/0\" 2:2/9999",
        "ROUTE \"2:2/2.*\" \"2:250/0\" 2:2/9999", "ROUTE \"2:2/5.*\" \"2:250/0\" 2:2/9999",
        "ROUTE \"2:25/*.*\" \"2:250/0\" 2:2/9999", "ROUTE \"2:250/*.*\" \"2:250/0\" 2:2/9999",
        "ROUTE \"2:251/*.*\" \"2:250/0\" 2:2/9999", "ROUTE \"*:*/*.*\" \"2:2/2\" 2:2/9999"}},
      {"sbbsecho",
       "route.ini",
       "Route",
       {"Route = 2:240/0", "Route = 2:240/0", "Route = 2:240/0", "Route = 2:250/0",
        "Route = 2:250/0", "Route = 2:250/0", "Route = 2:250/0", "Route = 2:250/0",
        "Route = 2:250/0"}},
  };
  const std::string readme = readExample("../README.md");
  for (const Case& c : cases) {
    TempDirectory dir;
    std::string templateText = readExample("templates/" + c.folder + "/NETLOOM.CFG");
    dir.write("NODELIST.351", readExample("NODELIST.351"));
    dir.write("NETLOOM.CFG", templateText);
    std::string commandLine = runLineOf(templateText);
    ASSERT_FALSE(commandLine.empty()) << c.folder << " names no command line";
    // The backquotes make the match exact: a README line with one more option at its end does not
    // count.
    EXPECT_NE(readme.find("`" + commandLine + "`"), std::string::npos)
        << c.folder << ": the README gives another command line than " << commandLine;
    std::string command = "cd '" + dir.path() + "' && " + NETLOOM_BINARY +
                          commandLine.substr(std::string("netloom").size()) +
                          " </dev/null >console.txt";
    // The outer shell reads the command inside double quotes. Single quotes in a template's
    // command line pass through, but a double quote, a dollar sign or a backquote would change it.
    ASSERT_EQ(shell("bash -c \"" + command + "\""), 0) << command << "\n"
                                                       << dir.read("console.txt");
    EXPECT_EQ(statementsIn(dir.read(c.output), c.verb), c.statements) << c.folder;
  }
}

TEST(Mailers, LineLimitOfAStatementsOwnLengthLeavesItWhole) {
  // The worked example's statements are 47 and 31 characters long: a
  // limit of exactly that length leaves each whole.
  const std::string r24 = "; R24 2:240/0 Region North Shore\r\n";
  const std::string r25 = "; R25 2:250/1\r\nroute-to 2:250/1 2:25/* 2:250/*\r\n";
  // The length of the R24 statement grows 16, 24, 31, 39, 47 with its targets, CR LF not counted.
  // At 46 the last target moves to a new statement that repeats verb and via. At 31 two targets
  // fit; the next statement has 24 characters, and 8 more would make 32, so a third one follows.
  // The R25 statement is 31 long and stays whole in all three cases.
  struct Case {
    std::string limit;
    std::string statements;
  } cases[] = {
      {"47", r24 + "route-to 2:240/0 2:2/100 2:24/* 2:240/* 2:241/*\r\n" + r25},
      {"46", r24 + "route-to 2:240/0 2:2/100 2:24/* 2:240/*\r\nroute-to 2:240/0 2:241/*\r\n" + r25},
      {"31", r24 +
                 "route-to 2:240/0 2:2/100 2:24/*\r\nroute-to 2:240/0 2:240/*\r\n"
                 "route-to 2:240/0 2:241/*\r\n" +
                 r25},
  };
  for (const Case& c : cases) {
    Netloom run;
    ASSERT_EQ(run({"/L" + c.limit}).exitStatus, 0) << c.limit;
    EXPECT_EQ(run.body(), Header + "; Routing for zone 2\r\n" + c.statements + Footer) << c.limit;
  }
}

}  // namespace
}  // namespace netloom::testing
