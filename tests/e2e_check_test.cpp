// What real mailers need from the routing file (unpublished phones, empty
// vias, a line limit) and the --check dry run that reports on a template.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "testing/reference_crc.h"
#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

/// A nodelist whose first line states the CRC of the lines after it.
std::string withCrc(const std::vector<std::string>& lines) {
  // The CRC covers the body alone: neither the first line that states it nor the closing 0x1A byte
  // is counted.
  std::string body = crlf(lines);
  return ";A Test nodelist -- Day number 073 : " + std::to_string(bitwiseCrc16(body)) + "\r\n" +
         body + "\x1A";
}

/// Every (via, target) pair of the file's route-to statements, in order.
std::vector<std::string> routedTargets(const std::vector<std::string>& lines) {
  std::vector<std::string> pairs;
  for (const std::string& line : lines) {
    if (!line.starts_with("route-to ")) continue;
    // 9 is the length of "route-to ", so the first word read is the via.
    std::istringstream words(line.substr(9));
    std::string via, target;
    words >> via;
    while (words >> target) pairs.push_back(via + " " + target);
  }
  return pairs;
}

// Counts lines, so a statement split over three lines counts as three. That is what shows whether
// a limit split anything.
long statementCount(const std::vector<std::string>& lines) {
  return std::count_if(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.starts_with("route-to "); });
}

std::vector<std::string> routingLines(const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream stream(file);
  for (std::string line; std::getline(stream, line, '\n');) {
    // getline takes off the LF only. Without dropping the CR, each line would measure one
    // character too long against the limit.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Region 24 and 25 share code 31; node 7's phone is unpublished; region 26
// is unpublished too.
const std::string UnpublishedList = withCrc({
    "Zone,2,Zone,Town,Coordinator,31-10-555-100,9600,CM",
    ",5,Node_Five,Town,Sysop,31-20-555-105,9600,CM",
    ",7,Node_Seven,Town,Sysop,-Unpublished-,9600,CM",
    ";",
    "Region,24,North,Town,Coordinator,31-30-555-124,9600,CM",
    "Host,240,Net_240,Town,Host,31-40-555-240,9600,CM",
    "Region,25,East,Town,Coordinator,31-30-555-125,9600,CM",
    "Host,250,Net_250,Town,Host,31-40-555-250,9600,CM",
    "Region,26,South,Town,Coordinator,-Unpublished-,9600,CM",
    "Host,260,Net_260,Town,Host,-Unpublished-,9600,CM",
});

// Node 2:2/7 and region 26 both lack a published phone, which must not count as a shared country
// code: the node stands in no statement, and region 26 lists its own nets only. Regions 24 and 25
// share code 31, so 2:2/0 and 2:2/5 appear under both.
TEST(Mailers, CountryCodeZeroMatchesNothing) {
  Netloom run(UnpublishedList, crlf({"; R24 2:240/0", "; R25 2:250/0", "; R26 2:260/0"}));
  ASSERT_EQ(run({}).exitStatus, 0);
  EXPECT_EQ(run.body(), Header +
                            "; R24 2:240/0\r\nroute-to 2:240/0 2:2/0 2:2/5 2:24/* 2:240/*\r\n"
                            "; R25 2:250/0\r\nroute-to 2:250/0 2:2/0 2:2/5 2:25/* 2:250/*\r\n"
                            "; R26 2:260/0\r\nroute-to 2:260/0 2:26/* 2:260/*\r\n" +
                            Footer);
}

TEST(Mailers, LineLimitSplitsStatements) {
  // Zone 2 of the 2014 list, and zone 1 of the 1996 list when it is here.
  struct Case {
    std::string path, name, zone, limit;
  } cases[] = {
      {std::string(NETLOOM_TEST_DATA) + "/NODELIST.122", "NODELIST.122", "2", "255"},
      {std::string(NETLOOM_TEST_DATA) + "/NODELIST.122", "NODELIST.122", "2", "80"},
      {std::string(NETLOOM_EXTRA_NODELISTS) + "/nodelist.362", "nodelist.362", "1", "255"},
  };
  for (const Case& c : cases) {
    std::string list = readFile(c.path);
    // A list that reads as empty is passed over without a failure, so the test also runs where the
    // extra list is absent.
    if (list.empty()) continue;
    std::string templateText;
    // One directive for each number from 1 to 99, whether or not the zone has that region. The
    // via's net is the number with a 0 after it: region 24 goes via 2:240/0 in zone 2.
    for (int region = 1; region < 100; ++region)
      templateText +=
          "; R" + std::to_string(region) + " " + c.zone + ":" + std::to_string(region) + "0/0\r\n";
    // Both runs get the same list and template and differ in /L alone, so the unsplit file
    // supplies the expected targets and their order.
    Netloom whole(list, templateText), split(list, templateText);
    whole.dir.write(c.name, list);
    split.dir.write(c.name, list);
    ASSERT_EQ(whole({"/Z" + c.zone}).exitStatus, 0);
    RunOutcome outcome = split({"/Z" + c.zone, "/L" + c.limit});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.console;
    std::size_t limit = std::stoul(c.limit);
    // Every line within the limit; the statements' targets those of the
    // unsplit file, each once, in order, each line with its statement's via.
    std::vector<std::string> wholeLines = routingLines(whole.dir.read("ROUTE.FD"));
    std::vector<std::string> splitLines = routingLines(split.dir.read("ROUTE.FD"));
    for (const std::string& line : splitLines) EXPECT_LE(line.size(), limit) << line;
    EXPECT_EQ(routedTargets(splitLines), routedTargets(wholeLines)) << c.name << " /L" << c.limit;
    // Without a split line, the equality above would hold trivially and say nothing about
    // splitting.
    EXPECT_GT(statementCount(splitLines), statementCount(wholeLines)) << "some statement was split";
  }
}

// "route-to 2:240/0" has 16 characters already, so no line can keep to 5. The limit then gives
// way: each line still carries its via and one target, and no target is dropped.
TEST(Mailers, LineLimitBelowTheHeadGivesOneTargetALine) {
  Netloom run;
  RunOutcome outcome = run({"/L5", "/D"});
  ASSERT_EQ(outcome.exitStatus, 0);
  EXPECT_NE(outcome.console.find(" Route-line limit: 5\n"), std::string::npos) << outcome.console;
  EXPECT_EQ(run.body(),
            Header +
                "; Routing for zone 2\r\n; R24 2:240/0 Region North Shore\r\n"
                "route-to 2:240/0 2:2/100\r\nroute-to 2:240/0 2:24/*\r\n"
                "route-to 2:240/0 2:240/*\r\nroute-to 2:240/0 2:241/*\r\n"
                "; R25 2:250/1\r\nroute-to 2:250/1 2:25/*\r\nroute-to 2:250/1 2:250/*\r\n" +
                Footer);
  Netloom unlimited;
  ASSERT_EQ(unlimited({"/L0"}).exitStatus, 0);
  RunOutcome plain = unlimited({"/D"});
  // The debug rows name a limit only when one is set.
  EXPECT_EQ(plain.console.find("Route-line limit"), std::string::npos);
  Netloom reference;
  ASSERT_EQ(reference({}).exitStatus, 0);
  EXPECT_EQ(unlimited.body(), reference.body());
}

TEST(Check, EachKindOfFinding) {
  // The second directive has two blanks before 2:250/0, which leaves its via empty, so it routes
  // nothing; the last directive is the one that routes region 25. Zone 2 has no region 99, and
  // region 26 has no directive.
  Netloom run(UnpublishedList,
              crlf({"; R24 2:240/0", "; R25  2:250/0", "; R99 2:990/0", "; R25 2:250/0 %NAME%"}));
  run.dir.write("ROUTE.FD", "last week\r\n");
  RunOutcome outcome = run({"--check", "/L40"});
  EXPECT_EQ(outcome.exitStatus, 3);
  // Problems come before notes, and a row too long for the console goes on in a row indented by
  // two blanks. The CRC number follows from the text of UnpublishedList, so an edit to that list
  // changes it here too.
  const std::string findings =
      "Nodelist CRC ok (43215)\n"
      "Problem: directive for a region zone 2 does not have: ; R99 2:990/0\n"
      "Note: directive without a via address routes nothing: ; R25  2:250/0\n"
      "Note: route statements split into lines of at most 40 characters: R24 R25\n"
      "Note: 1 region is routed by no directive: R26\n"
      "Note: 1 independent node with an unpublished phone is in no route statement:\n"
      "  2:2/7\n"
      "Note: 2 independent nodes are in every route statement (2, one country code):\n"
      "  the first routes them\n"
      "1 problem, 5 notes\n"
      "NETLOOM done.\n";
  // Only the end of the console is compared, since the rows before it report the passes of the
  // run.
  EXPECT_TRUE(outcome.console.ends_with(findings)) << outcome.console;
  EXPECT_NE(outcome.console.find("<NETLOOM.CFG>... Ok.\nChecking the whole nodelist... Ok.\n"
                                 "Nodelist CRC ok ("),
            std::string::npos);
  // The dry run leaves last week's routing file as it was and adds no file of its own.
  EXPECT_EQ(run.dir.read("ROUTE.FD"), "last week\r\n");
  EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD"}));

  // The head with its first target, "route-to 2:240/0 2:2/0", has 22 characters, so even one
  // target a line breaks a limit of 10. That is a problem, where the split at 40 was only a note.
  RunOutcome tight = run({"--check", "/L10"});
  EXPECT_NE(
      tight.console.find(
          "\nProblem: route statement of region 24: target 2:2/0 alone passes 10 characters\n"),
      std::string::npos)
      << tight.console;
}

// Each independent node matches one region by country code: 31 ties 2:2/0 to region 24, 32 ties
// 2:2/5 to region 25. Both regions have a directive with a via, so nothing is left to note.
TEST(Check, CleanTemplateAndList) {
  Netloom run(withCrc({"Zone,2,Zone,Town,Coordinator,31-10-555-100,9600,CM",
                       ",5,Node_Five,Town,Sysop,32-20-555-105,9600,CM", ";",
                       "Region,24,North,Town,Coordinator,31-30-555-124,9600,CM",
                       "Host,240,Net_240,Town,Host,31-40-555-240,9600,CM",
                       "Region,25,East,Town,Coordinator,32-30-555-125,9600,CM"}),
              crlf({"; R24 2:240/0", "; R25 2:25/0"}));  // each via a node of the list
  RunOutcome outcome = run({"--check"});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
  std::string crcRow = outcome.console.substr(outcome.console.find("Nodelist CRC"));
  EXPECT_TRUE(crcRow.starts_with("Nodelist CRC ok (")) << outcome.console;
  // Comparing from the closing parenthesis on leaves the CRC number itself out, so the list can
  // change without a new number here.
  EXPECT_EQ(crcRow.substr(crcRow.find(')')), ")\nNo problems, no notes\nNETLOOM done.\n")
      << outcome.console;
  EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073"}));
}

// The findings file may not be the routing file, whether that has its default name or one given
// with /O. A name that differs only in case or by a leading "./" counts as the same file, and the
// run stops with 70 before the old content is touched.
TEST(Check, FindingsNeverReplaceTheRoutingFile) {
  const std::vector<std::vector<std::string>> cases = {
      {"--findings=ROUTE.FD"},
      {"--findings=route.fd"},
      {"/Oroute.hpt", "--findings=./ROUTE.HPT"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    Netloom run;
    // Only the case with two arguments names its own routing file.
    const std::string routingFile = arguments.size() > 1 ? "route.hpt" : "ROUTE.FD";
    run.dir.write(routingFile, "last week\r\n");
    RunOutcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, 70) << outcome.console;
    EXPECT_NE(outcome.console.find("\nError 70 at pgm-ctr: 20\nRefused: "), std::string::npos)
        << outcome.console;
    EXPECT_EQ(run.dir.read(routingFile), "last week\r\n") << arguments.back();
  }
}

TEST(Check, CrcOfRealListsAndADamagedCopy) {
  struct Case {
    std::string name, zone;
  } cases[] = {{"NODELIST.122", "2"}, {"NODELIST.067", "2"}};
  for (const Case& c : cases) {
    std::string list = readFile(std::string(NETLOOM_TEST_DATA) + "/" + c.name);
    Netloom run("", "; R24 2:240/0\r\n");
    run.dir.write(c.name, list);
    RunOutcome intact = run({"--check", "/Z" + c.zone});
    EXPECT_NE(intact.console.find("\nNodelist CRC ok ("), std::string::npos) << intact.console;

    std::string damaged = list;
    // One flipped bit keeps the size of the list, and a CRC changes with any single flipped bit,
    // so the mismatch is certain.
    damaged[damaged.size() / 2] ^= 0x01;
    run.dir.write(c.name, damaged);
    RunOutcome broken = run({"--check", "/Z" + c.zone});
    // A wrong CRC counts as a problem, hence status 3, although the run itself goes through to its
    // report.
    EXPECT_EQ(broken.exitStatus, 3);
    EXPECT_NE(broken.console.find("\nNodelist CRC does not match: the first line says "),
              std::string::npos)
        << broken.console;
  }
}

}  // namespace
}  // namespace netloom::testing
