// The mailer templates of examples/templates with the command lines the
// README gives for them, on the example nodelist.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

std::string readExample(const std::string& path) {
  std::ifstream in(std::string(NETLOOM_EXAMPLES) + "/" + path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> statementsIn(const std::string& file, const std::string& verb) {
  std::vector<std::string> statements;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line, '\n');) {
    if (line.starts_with(verb + " ")) statements.push_back(line.substr(0, line.size() - 1));
  }
  return statements;
}

TEST(MailerTemplates, StatementsForEachMailer) {
  struct Case {
    std::string folder;
    std::vector<std::string> arguments;
    std::string output, verb;
    std::vector<std::string> statements;
  } cases[] = {
      {"frontdoor",
       {"/NNODELIST.*", "/Z2"},
       "ROUTE.FD",
       "route-to",
       {"route-to 2:240/0 2:24/* 2:240/* 2:241/*",
        "route-to 2:250/0 2:2/0 2:2/2 2:2/5 2:25/* 2:250/* 2:251/*", "route-to 2:2/2 2:*"}},
      {"intermail",
       {"/NNODELIST.*", "/Z2", "/Rroute-to", "/SAll", "/Oroute.im"},
       "route.im",
       "route-to",
       {"route-to 2:240/0 2:24/All 2:240/All 2:241/All",
        "route-to 2:250/0 2:2/0 2:2/2 2:2/5 2:25/All 2:250/All 2:251/All"}},
      {"husky-hpt",
       {"/NNODELIST.*", "/Z2", "/Rroute\tnormal", "/Oroute.hpt"},
       "route.hpt",
       "route\tnormal",
       {"route\tnormal 2:240/0 2:24/* 2:240/* 2:241/*",
        "route\tnormal 2:250/0 2:2/0 2:2/2 2:2/5 2:25/* 2:250/* 2:251/*"}},
      {"squish",
       {"/NNODELIST.*", "/Z2", "/RRoute\tNormal", "/SAll", "/Oroute.cfg"},
       "route.cfg",
       "Route\tNormal",
       {"Route\tNormal 2:240/0 2:24/All 2:240/All 2:241/All",
        "Route\tNormal 2:250/0 2:2/0 2:2/2 2:2/5 2:25/All 2:250/All 2:251/All"}},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    dir.write("NODELIST.351", readExample("NODELIST.351"));
    dir.write("NETLOOM.CFG", readExample("templates/" + c.folder + "/NETLOOM.CFG"));
    RunOutcome outcome = runNetloom(dir.path(), c.arguments);
    ASSERT_EQ(outcome.exitStatus, 0) << c.folder << ":\n" << outcome.console;
    EXPECT_EQ(statementsIn(dir.read(c.output), c.verb), c.statements) << c.folder;
  }
}

}  // namespace
}  // namespace netloom::testing
