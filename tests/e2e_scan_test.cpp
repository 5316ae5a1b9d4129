// The zone scan through the real binary: line kinds, capacities and the
// fatal ends, on small fixture nodelists.
#include <gtest/gtest.h>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// The empty field before the first comma marks an ordinary node: node(1) gives
// ",1,Node,Town,Sysop,31-1-555-000,9600,CM". Tests change the phone because its leading number
// decides which region's statement a node joins.
std::string node(int number, const std::string& phone = "31-1-555-000") {
  return "," + std::to_string(number) + ",Node,Town,Sysop," + phone + ",9600,CM";
}
std::string zone(const std::string& number, const std::string& phone = "31-1-555-000") {
  return "Zone," + number + ",Zone_Name,Town,Coordinator," + phone + ",9600,CM";
}
// The number is text, not an int, so that a test can pass a field no integer type holds, such as
// fifty sevens.
std::string region(const std::string& number, const std::string& phone = "31-1-555-000") {
  return "Region," + number + ",Region_" + number + ",Town,Coordinator," + phone + ",9600,CM";
}
std::string host(const std::string& number) {
  return "Host," + number + ",Net_" + number + ",Town,Host,31-1-555-000,9600,CM";
}

// Console rows that come before the zone scan in a run without /d. Tests append what the scan
// itself prints, so a changed row here shows up as a failure in each of them.
const std::string Phases =
    "Parsing commandline... Ok.\nLooking for nodelist... Ok.\nOpening file <NODELIST.073> for "
    "input... Ok.\n";

// A zone that is missing, or whose line has nothing after it, counts as not found. Once a line
// follows the zone line, the zone is Ok and running out of lines before or at ';' is an unexpected
// end instead. Both exit with 1, before the output file is created.
TEST(ZoneScan, FatalEnds) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::string console;
  } cases[] = {
      {"no zone", {";A", zone("1"), ";", region("10")}, "Looking for Zone 2... not found!\n"},
      {"zone line last", {";A", zone("2")}, "Looking for Zone 2... not found!\n"},
      {"lower-case zone line",
       {"zone,2,x,y,z,1-2,3", ";", region("3")},
       "Looking for Zone 2... not found!\n"},
      {"';' is the last line",
       {zone("2"), node(1), ";"},
       "Looking for Zone 2... Ok.\nLooking for Independent Nodes... unexpected end of nodelist!\n"},
      {"cut inside the section",
       {zone("2"), node(1)},
       "Looking for Zone 2... Ok.\nLooking for Independent Nodes... unexpected end of nodelist!\n"},
  };
  for (const Case& c : cases) {
    Netloom run(crlf(c.lines));
    RunOutcome outcome = run({});
    EXPECT_EQ(outcome.console, Phases + c.console) << c.name;
    EXPECT_EQ(outcome.exitStatus, 1) << c.name;
    EXPECT_FALSE(run.dir.exists("ROUTE.FD")) << c.name;
  }
}

// The single byte 0x1A is the DOS end-of-file mark, so this nodelist exists and opens but holds no
// line. The first read fails with error 62, which is also the exit status, unlike the 1 of a zone
// that was looked for and not found.
TEST(ZoneScan, EmptyNodelistIsError62) {
  Netloom run("\x1A");
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.console, Phases +
                                 "Looking for Zone 2...\nError 62 at pgm-ctr: 11\n"
                                 "NODELIST.073 ends before the line that was expected (empty?)\n");
  EXPECT_EQ(outcome.exitStatus, 62);
}

// The exit status is 5 in each case, so the pgm-ctr number and the text before it tell where the
// scan stopped. A Region line cut after its number has already shown R24 and stops at 31; one
// without a comma shows nothing and stops at 30. A region text of 50 characters is accepted as a
// field and shown in full, and the run stops at 8 instead.
TEST(ZoneScan, MalformedLinesStopWithError5) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::string consoleEnd;
  } cases[] = {
      {"comment in the node section",
       {zone("2"), ";S Some comment", ";", region("3")},
       "Looking for Independent Nodes...\nError 5 at pgm-ctr: 13\nMalformed line: a field is "
       "missing or too long\n"},
      {"region without comma",
       {zone("2"), ";", "Region,24"},
       "Looking for Regions/Nets...\nError 5 at pgm-ctr: 30\nMalformed line: a field is missing or "
       "too long\n"},
      {"region without name end",
       {zone("2"), ";", "Region,24,Name"},
       "Looking for Regions/Nets... R24\nError 5 at pgm-ctr: 31\nMalformed line: a field is "
       "missing or too long\n"},
      {"host without comma",
       {zone("2"), ";", region("100"), region("99"), "Host,990"},
       // The shorter region text leaves the 0 of 100 standing.
       "Looking for Regions/Nets... R990\nError 5 at pgm-ctr: 32\nMalformed line: a field is "
       "missing or too long\n"},
      {"region text of 50 characters",
       {zone("2"), ";", region(std::string(50, '7')), host("1")},
       "Looking for Regions/Nets... R" + std::string(50, '7') +
           "\nError 5 at pgm-ctr: 8\nMalformed line: a field is missing or too long\n"},
  };
  for (const Case& c : cases) {
    Netloom run(crlf(c.lines));
    RunOutcome outcome = run({});
    // Just the end is compared, since the rows before it differ with how far the scan came; the
    // whole console is printed on failure.
    EXPECT_TRUE(outcome.console.ends_with(c.consoleEnd)) << c.name << ":\n" << outcome.console;
    EXPECT_EQ(outcome.exitStatus, 5) << c.name;
  }
}

// Zone 20 stands first, so a match on the leading digit alone would take its node 9, region 201
// and net 2010. The template line for R201 is copied without a statement, which shows that nothing
// of zone 20 was kept. Zone and region share the leading 44, so 2:2/0 goes to R24.
TEST(ZoneScan, ZoneTwentyIsNotZoneTwo) {
  Netloom run(crlf({zone("20"), node(9), ";", region("201"), host("2010"), zone("2", "44-1-1"), ";",
                    region("24", "44-2-2"), host("240")}),
              crlf({"; R24 x", "; R201 y"}));
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
  EXPECT_EQ(run.body(),
            Header + "; R24 x\r\nroute-to x 2:2/0 2:24/* 2:240/*\r\n; R201 y\r\n" + Footer);
}

TEST(ZoneScan, IndependentNodeCapacity) {
  std::vector<std::string> lines{zone("2")};
  // The zone line is entry 0, so 99 nodes fill the table to exactly 100.
  for (int i = 1; i <= 99; ++i) lines.push_back(node(i));
  lines.push_back(";");
  lines.push_back(region("24"));
  Netloom run(crlf(lines), crlf({"; R24 x"}));

  RunOutcome normal = run({});
  EXPECT_EQ(normal.exitStatus, 0);
  // The message comes when the table becomes full, not when a node is lost: all 100 entries, 2:2/0
  // to 2:2/99, are still in the statement below.
  EXPECT_NE(normal.console.find("Looking for Independent Nodes... maximum number of independent "
                                "nodes reached!\nOk.\nLooking for Regions/Nets... Ok."),
            std::string::npos)
      << normal.console;
  std::string statement = "route-to x 2:2/0";
  for (int i = 1; i <= 99; ++i) statement += " 2:2/" + std::to_string(i);
  EXPECT_EQ(run.body(), Header + "; R24 x\r\n" + statement + " 2:24/*\r\n" + Footer);

  RunOutcome debug = run({"/d"});
  EXPECT_NE(debug.console.find("Looking for Independent Nodes... maximum number of independent "
                               "nodes reached!\n\n Found 100 nodes.\n"),
            std::string::npos)
      << debug.console;
}

// The three nodes are 0, 7 and 3. Nodes 0 and 7 have a phone starting with 31 and go to R24, node
// 3 starts with 49 like region 25 and goes to R25. Hub, Pvt and comment lines after ';' leave no
// trace in the result.
TEST(ZoneScan, SectionDetails) {
  // A Region line before ';' is a node; the zone line itself is node 0;
  // Host lines before the first Region line go nowhere.
  Netloom run(crlf({zone("2"), region("7"), node(3, "49-1-1"), ";", host("230"), region("24"),
                    "Hub,240,Hub,Town,Sysop,31-1-1,9600", host("240"), ";A comment",
                    "Pvt,5,x,y,z,-Unpublished-,300", region("25", "49-9-9"), host("250")}),
              crlf({"; R24 x", "; R25 y"}));
  RunOutcome debug = run({"/d"});
  EXPECT_EQ(debug.exitStatus, 0);
  // Net 230 is shown before any region has begun its row, yet it is absent from both statements
  // below.
  EXPECT_NE(
      debug.console.find(" Found 3 nodes.\nLooking for Regions/Nets...  230\n24: 240\n25: 250"),
      std::string::npos)
      << debug.console;
  EXPECT_EQ(run.body(), Header +
                            "; R24 x\r\nroute-to x 2:2/0 2:2/7 2:24/* 2:240/*\r\n"
                            "; R25 y\r\nroute-to y 2:2/3 2:25/* 2:250/*\r\n" +
                            Footer);
}

// The zone line alone is enough for the node section, hence one node found. Status 53 is for the
// missing template, so the scan itself got through without a single region.
TEST(ZoneScan, ZoneWithoutRegionsAndZoneFollowedBySemicolon) {
  Netloom run(crlf({zone("2"), ";", ";A nothing else"}), "");
  RunOutcome normal = run({});
  EXPECT_NE(normal.console.find("Looking for Regions/Nets... Ok.\n"), std::string::npos);
  RunOutcome debug = run({"/d"});
  EXPECT_NE(debug.console.find(" Found 1 nodes.\n"), std::string::npos) << debug.console;
  EXPECT_EQ(debug.exitStatus, 53);  // no template in this directory
}

TEST(ZoneScan, RegionsBeyondTheTableAreIgnoredWithAMessage) {
  std::vector<std::string> lines{zone("2"), ";"};
  std::vector<std::string> templateLines;
  // Region r has the one net r * 10, so region 52 brings net 520. Two regions more than the fifty
  // that fit must be counted and skipped together with their nets.
  for (int r = 1; r <= 52; ++r) {
    lines.push_back(region(std::to_string(r)));
    lines.push_back(host(std::to_string(r * 10)));
    templateLines.push_back("; R" + std::to_string(r) + " x");
  }
  Netloom run(crlf(lines), crlf(templateLines));
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_NE(
      outcome.console.find(
          "Looking for Regions/Nets... Ok.\nmaximum number of regions reached! 2 regions ignored.\n"
          "Opening file <NETLOOM.CFG>"),
      std::string::npos)
      << outcome.console;
  std::string expected;
  // Region 50 lists only its own net 500: nets 510 and 520 must not slip into the last region
  // kept. As the phones are all alike, 2:2/0 appears in each of the fifty statements.
  for (int r = 1; r <= 50; ++r) {
    std::string n = std::to_string(r);
    expected += "; R" + n + " x\r\nroute-to x 2:2/0 2:" + n + "/* 2:" + n + "0/*\r\n";
  }
  expected += "; R51 x\r\n; R52 x\r\n";
  EXPECT_EQ(run.body(), Header + expected + Footer);

  RunOutcome debug = run({"/d"});
  // The debug listing still shows the ignored regions with their nets, and the message follows the
  // last of them.
  EXPECT_NE(debug.console.find("52: 520\nmaximum number of regions reached! 2 regions ignored.\n"),
            std::string::npos)
      << debug.console;
}

// The limit of fifty is on how many regions there are, not on their numbers. Zone phone 1-1-1 and
// region phone 54-1-1 start differently, so 4:4/0 is left out of the statement.
TEST(ZoneScan, RegionNumbersAboveFiftyRoute) {
  Netloom run(crlf({zone("4", "1-1-1"), ";", region("88", "54-1-1"), host("880"), host("881")}),
              crlf({"; R88 4:880/1"}));
  RunOutcome outcome = run({"/Z4", "/SAll"});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(run.body(),
            Header + "; R88 4:880/1\r\nroute-to 4:880/1 4:88/All 4:880/All 4:881/All\r\n" + Footer);
}

TEST(ZoneScan, LastLineIsAHostLine) {
  // The host line is added after crlf() and so has no line end; net 240 must be kept all the same.
  Netloom run(crlf({zone("2"), ";", region("24")}) + host("240"), crlf({"; R24 x"}));
  RunOutcome outcome = run({});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(run.body(), Header + "; R24 x\r\nroute-to x 2:2/0 2:24/* 2:240/*\r\n" + Footer);
}

// The 'a' is taken first and has no effect; the ESC behind it ends the run while the zone is still
// being looked for.
TEST(ZoneScan, EscTypedAheadStopsAtTheSecondLineRead) {
  Netloom run;
  RunOutcome outcome = run({}, "a\x1b");
  EXPECT_EQ(outcome.console, Phases + "Looking for Zone 2...  * Aborted! *\n");
  EXPECT_EQ(outcome.exitStatus, 1);
}

}  // namespace
}  // namespace netloom::testing
