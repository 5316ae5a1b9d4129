/*
 * Feeds CheckReport by hand what a --check run would hand it and compares the wording, order and
 * counts of its findings. ReportFixture holds the settings, tables and report a case shares; its
 * route plays a directive through the same report calls as the template pass, and texts gives the
 * findings as console rows. Problems come before notes in the expected lists, so a finding's place
 * there is not simply the order of the calls. The last case goes through showCheckReport to a fake
 * terminal and checks the wrapped rows.
 */
#include "routing/check_report.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "routing/route_statement.h"

namespace netloom {
namespace {

/// Statement lines as the writer's parts, each line a part of its last word.
std::vector<StatementPart> partsOf(const std::vector<std::string>& lines) {
  std::vector<StatementPart> parts;
  for (const std::string& line : lines)
    parts.push_back({{line.substr(line.rfind(' ') + 1)}, {line}});
  return parts;
}

// settings comes first because the table and the report are built from it. The report keeps a
// reference, so a test may still change f.settings after construction. Rows count from 1, in the
// order of addRegion.
struct ReportFixture {
  Settings settings;
  IndependentNodeTable nodes;
  RegionTable regions{settings};
  CheckReport report{settings};

  void addRegion(const std::string& number, float countryCode) {
    regions.addRegion(number, "R", countryCode, nodes);
  }
  /// Routes the region of that row via the given address.
  void route(int row, const std::string& via) {
    // The report gets the directive while the row is still unrouted; after markRouted the same
    // call would be noted as a directive for a region an earlier one routes.
    RouteDirective directive{bareRegion(row), regions.row(row).key, via};
    report.directive(regions, directive, "; R" + directive.regionText + " " + via);
    Settings unlimited = settings;  // the statement in one line
    unlimited.lineLimit = 0;
    report.statementWritten(
        row, directive,
        StatementWriter(unlimited).write(regionStatement(settings, regions.row(row), nodes, via)));
    regions.markRouted(row);
  }
  std::string bareRegion(int row) { return regions.row(row).key.text(); }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Finding& f : report.findings()) out.push_back(CheckReport::consoleText(f));
    return out;
  }
};

TEST(CheckReport, CatchAllStatements) {
  struct Case {
    std::string line;
    bool catchAll;
  } cases[] = {
      {"route normal 2:2/2 *", true},
      {"route-to 2:2/2 2:*", true},
      {"Route Normal 2:2/2 World", true},
      {"route-to 2:2/2 all", true},
      {"route-to 2:2/2 2:*/*", true},
      {"route-to 2:2/2\t*:*/*.*", true},
      {"route-to 2:2/2 2:All", true},
      {"route-to 2:2/2 2:240/*", false},
      {"route-to 2:2/2 3:*", false},
      {"ROUTE \"*:*/*.*\" \"2:2/2\" 2:2/9999", true},
      {"ROUTE \"2:*/*.*\" \"2:2/2\" 2:2/9999", true},
      {"ROUTE \"2:24/*.*\" \"2:2/2\" 2:2/9999", false},
      {"[node:ALL]", true},
      {"[node:2:ALL]", true},
      {"[node:2:24/ALL]", false},
      {"Route = 2:2/2", false},
      {"; route-to 2:2/2 *", false},
      {"% Route Normal 2:2/2 World", false},
      {"*", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // A new fixture for each line, so that no answer can come from an earlier one.
    ReportFixture f;
    f.report.templateLine(c.line);
    EXPECT_EQ(f.report.hasCatchAll(), c.catchAll) << c.line;
  }
  ReportFixture f;
  // The word set in allMaskText counts as well, whatever its case: ALLE matches Alle.
  f.settings.allMaskText = "Alle";
  f.report.templateLine("route-to 2:2/2 2:ALLE");
  EXPECT_TRUE(f.report.hasCatchAll());
}

TEST(CheckReport, ViasJudgedByTheirListing) {
  ReportFixture f;
  for (int region = 10; region <= 17; ++region) f.addRegion(std::to_string(region), 1);
  const char* vias[] = {"2:28O/5555", "280/5555", "2:280/5555", "2:280/1",
                        "2:280/7.1",  "2:280/8",  "2:280/9",    "1:1/0@fidonet"};
  for (int row = 1; row <= 8; ++row) f.route(row, vias[row - 1]);
  // The first two vias are no addresses, so 8 vias give 6 addresses, and the listings below pair
  // with those six: Absent belongs to 2:280/5555 of region 12, not to region 10. The point
  // 2:280/7.1 is judged by its node, 2:280/7.
  std::vector<FtnAddress> addresses = f.report.viaAddresses();
  ASSERT_EQ(addresses.size(), 6u);
  EXPECT_EQ(addresses[2].nodeText(), "2:280/7");
  // Hub and Zone, for regions 16 and 17, leave no finding. The two vias that are no addresses,
  // with Absent and Down, make 4 problems; Hold and Pvt make 2 notes.
  f.report.viasListed({NodeListing::Absent, NodeListing::Down, NodeListing::Hold, NodeListing::Pvt,
                       NodeListing::Hub, NodeListing::Zone});
  EXPECT_EQ(f.texts(),
            (std::vector<std::string>{
                "Problem: via 2:28O/5555 of region 10 is not a FidoNet address (zone:net/node): "
                "the letter O for a zero?",
                "Problem: via 280/5555 of region 11 is not a FidoNet address (zone:net/node): no "
                "zone?",
                "Problem: via 2:280/5555 of region 12 is not in the nodelist",
                "Problem: via 2:280/1 of region 13 is listed as Down",
                "Note: via 2:280/7.1 of region 14: its node 2:280/7 is listed as Hold: mail waits "
                "until it calls",
                "Note: via 2:280/8 of region 15 is listed as Pvt: it has no published number",
            }));
  EXPECT_EQ(f.report.countText(), "4 problems, 2 notes");
  EXPECT_EQ(CheckReport::fileLine(f.report.findings()[0]),
            "problem\tvia-not-address\t10\t2:28O/5555\tvia 2:28O/5555 of region 10 is not a "
            "FidoNet address (zone:net/node): the letter O for a zero?");
}

TEST(CheckReport, EveryNodeInEveryStatementIsOneNote) {
  // Zone 1: one country code for all.
  ReportFixture f;
  f.settings.zoneText = "1";
  // Country code 1 puts nodes 0, 2 and 3 into the statements of regions 10, 11 and 12, which is
  // told in one note instead of node by node. Code 0 stands for an unpublished phone, so 1:1/9 is
  // in no region's statement.
  for (int node : {0, 2, 3}) f.nodes.addIndependentNode(1, static_cast<float>(node));
  f.nodes.addIndependentNode(0, 9);
  for (int region = 10; region <= 12; ++region) f.addRegion(std::to_string(region), 1);
  f.addRegion("13", 1);
  for (int row = 1; row <= 3; ++row) f.route(row, "1:" + f.bareRegion(row) + "/0");
  // The catch-all has to be known before finish, whose notes are worded by it: here region 13 and
  // 1:1/9 fall to it, while the next test, without one, expects the shorter wording.
  f.report.templateLine("route-to 1:1/2 1:*");
  f.report.finish(f.regions, f.nodes);
  EXPECT_EQ(
      f.texts(),
      (std::vector<std::string>{
          "Note: 1 region is routed by no directive and falls to the catch-all statement: R13",
          "Note: 1 independent node with an unpublished phone is in no route statement and "
          "falls to the catch-all statement: 1:1/9",
          "Note: 3 independent nodes are in every route statement (3, one country code): "
          "the first routes them",
      }));
  // The file line names the regions and nodes in fields of their own, though the words give just
  // their number.
  EXPECT_EQ(CheckReport::fileLine(f.report.findings()[2]),
            "note\tnodes-in-several\t10 11 12\t1:1/0 1:1/2 1:1/3\t3 independent nodes are in every "
            "route statement (3, one country code): the first routes them");
  EXPECT_EQ(f.report.countText(), "No problems, 3 notes");
}

TEST(CheckReport, NodesInSomeStatementsOrNone) {
  ReportFixture f;
  // Node 0 shares code 31 with regions 24 and 25, so it is in 2 of the 3 statements and the note
  // names both. No region has code 49, which leaves 2:2/5 out. Region 27 is row 4, past the routed
  // rows 1 to 3.
  f.nodes.addIndependentNode(31, 0);
  f.nodes.addIndependentNode(49, 5);
  f.nodes.addIndependentNode(0, 7);
  f.nodes.addIndependentNode(0, 8);
  f.addRegion("24", 31);
  f.addRegion("25", 31);
  f.addRegion("26", 32);
  f.addRegion("27", 33);
  for (int row = 1; row <= 3; ++row) f.route(row, "2:" + f.bareRegion(row) + "0/0");
  f.report.finish(f.regions, f.nodes);
  EXPECT_EQ(f.texts(), (std::vector<std::string>{
                           "Note: 1 region is routed by no directive: R27",
                           "Note: independent node 2:2/5 (country code 49) is in no route "
                           "statement",
                           "Note: 2 independent nodes with unpublished phones are in no route "
                           "statement: 2:2/7 2:2/8",
                           "Note: 1 independent node is in 2 route statements, R24 R25 (the "
                           "first routes them): 2:2/0",
                       }));
}

TEST(CheckReport, DirectivesSplitsCrcAndCount) {
  ReportFixture f;
  f.settings.lineLimit = 20;
  f.settings.lineLimitText = "20";
  f.addRegion("24", 31);
  f.regions.appendNet("240");
  RegionKey r24 = RegionKey::fromText("24");
  RouteDirective none{"24", r24, ""}, other{"99", RegionKey::fromText("99"), "2:990/0"},
      again{"24", r24, "2:240/1"};
  f.report.directive(f.regions, none, "; R24  2:240/0");
  f.report.directive(f.regions, other, "; R99 2:990/0");
  // Prose that begins like a directive: its region text is no number, and the list below has no
  // finding for it, unlike region 99.
  f.report.directive(f.regions, {"egion", RegionKey::fromText("egion"), "28"},
                     "; Region 28 stays unrouted");
  RouteDirective first{"24", r24, "2:240/0"};
  // Two parts make a split statement, so region 24 goes into the split note. The later call has
  // one part and adds just its long target.
  f.report.statementWritten(1, first,
                            partsOf({"route-to 2:240/0 2:24/*", "route-to 2:240/0 2:240/*"}));
  // Marked here so that the next directive for region 24 counts as a repeat.
  f.regions.markRouted(1);
  f.report.directive(f.regions, again, "; R24 2:240/1");
  f.report.statementWritten(1, first, partsOf({"route-to 2:240/0 2:2400000000/*"}));
  f.report.nodelistCrc(100, 200);
  f.report.finish(f.regions, f.nodes);
  // The split note comes last, though the split came before the repeated directive, because split
  // regions are gathered and told once at the end. The CRC finding has no "Problem: " before it
  // but still counts: region 99, three targets and the CRC make 5.
  EXPECT_EQ(f.texts(),
            (std::vector<std::string>{
                "Problem: directive for a region zone 2 does not have: ; R99 2:990/0",
                "Problem: route statement of region 24: target 2:24/* alone passes 20 characters",
                "Problem: route statement of region 24: target 2:240/* alone passes 20 characters",
                "Problem: route statement of region 24: target 2:2400000000/* alone passes 20 "
                "characters",
                "Nodelist CRC does not match: the first line says 100, the list gives 200 (still "
                "being written, damaged or edited by hand?)",
                "Note: directive without a via address routes nothing: ; R24  2:240/0",
                "Note: directive for a region an earlier directive routes: ; R24 2:240/1",
                "Note: route statements split into lines of at most 20 characters: R24",
            }));
  EXPECT_EQ(f.report.countText(), "5 problems, 3 notes");

  // A matching CRC leaves a report row and no finding. A missing one leaves both, with the same
  // text, as a finding shown as a report row gets no "Note: " prefix.
  ReportFixture clean;
  clean.report.nodelistCrc(21696, 21696);
  EXPECT_EQ(clean.report.reports(), std::vector<std::string>{"Nodelist CRC ok (21696)"});
  EXPECT_EQ(clean.report.countText(), "No problems, no notes");
  clean.report.nodelistCrc(std::nullopt, 5);
  EXPECT_EQ(clean.texts(), std::vector<std::string>{
                               "Nodelist CRC: its first line states none (the list's CRC is 5)"});
  EXPECT_EQ(clean.report.reports().back(), clean.texts().back());
  // An empty region and address keep their TABs, so the words stay the fifth field.
  EXPECT_EQ(CheckReport::fileLine(clean.report.findings()[0]),
            "note\tcrc-none\t\t\tNodelist CRC: its first line states none (the list's CRC is 5)");
  EXPECT_EQ(clean.report.countText(), "No problems, 1 note");
  // Added after the note, the problem is still first in findings. CR, TAB and LF within its fields
  // become blanks, which keeps the record to one line of five fields.
  clean.report.add({FindingKind::Problem, "k", "", "x\ry", "a\tb\nc"});
  EXPECT_EQ(CheckReport::fileLine(clean.report.findings()[0]), "problem\tk\t\tx y\ta b c");
  EXPECT_EQ(clean.report.countText(), "1 problem, 1 note");
}

TEST(CheckReport, ShownInRowsThatFit) {
  ReportFixture f;
  f.settings.zoneText = "1";
  f.addRegion("10", 1);
  // The addresses grow from 1:1/101 to 1:1/3030, enough to fill several rows of differing widths.
  for (int node = 1; node <= 30; ++node)
    f.nodes.addIndependentNode(0, static_cast<float>(node * 101));
  f.report.nodelistCrc(7, 7);
  f.report.finish(f.regions, f.nodes);
  FakeTerminal terminal;
  Console console(terminal);
  showCheckReport(console, f.report);
  // Continued rows are indented by two. Nine addresses of 7 characters with 8 blanks between them
  // end at column 73; a blank and 1:1/1010 would reach 82, past the 80 allowed.
  EXPECT_EQ(terminal.output,
            "Nodelist CRC ok (7)\n"
            "Note: 1 region is routed by no directive: R10\n"
            "Note: 30 independent nodes with unpublished phones are in no route statement:\n"
            "  1:1/101 1:1/202 1:1/303 1:1/404 1:1/505 1:1/606 1:1/707 1:1/808 1:1/909\n"
            "  1:1/1010 1:1/1111 1:1/1212 1:1/1313 1:1/1414 1:1/1515 1:1/1616 1:1/1717\n"
            "  1:1/1818 1:1/1919 1:1/2020 1:1/2121 1:1/2222 1:1/2323 1:1/2424 1:1/2525\n"
            "  1:1/2626 1:1/2727 1:1/2828 1:1/2929 1:1/3030\n"
            "No problems, 2 notes\n");
}

}  // namespace
}  // namespace netloom
