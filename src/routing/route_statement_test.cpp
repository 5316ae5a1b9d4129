/*
 * Checks the way from a region and its nodes to finished lines. Target lists are compared directly
 * on regionStatement, while statementLines joins the lines of all parts that StatementWriter
 * gives, so layouts and limits can be compared as plain text. The fixture holds settings and
 * tables for a test to fill; a net goes to the region added last, so the order of those calls
 * matters.
 */
#include "routing/route_statement.h"

#include <gtest/gtest.h>

#include "testing/expect_stop.h"
#include "text/text_ops.h"

namespace netloom {
namespace {

using Lines = std::vector<std::string>;

/// Every line the statement is written as, with a line limit and a format.
Lines statementLines(const RouteStatement& statement, float lineLimit,
                     const std::string& format = "", const std::string& aka = "") {
  Settings settings;
  settings.lineLimit = lineLimit;
  settings.statementFormat = format;
  settings.akaText = aka;
  Lines lines;
  for (const StatementPart& part : StatementWriter(settings).write(statement)) {
    lines.insert(lines.end(), part.lines.begin(), part.lines.end());
  }
  return lines;
}

struct StatementFixture {
  // The zone "2" and the verb "route-to" in the expected texts are defaults of Settings.
  StatementFixture() { settings.allMaskText = "All"; }
  Settings settings;
  IndependentNodeTable nodes;
  // Members are built in the order declared, so settings must stand above this one.
  RegionTable regions{settings};
};

TEST(RouteStatement, WorkedExample) {
  StatementFixture f;
  f.nodes.addIndependentNode(31, 0);
  f.nodes.addIndependentNode(49, 1);
  f.nodes.addIndependentNode(31, 3);
  f.regions.addRegion("28", "Low_Lands", 31, f.nodes);
  // Nodes 0 and 3 share country code 31 with the region; node 1 has 49 and is left out.
  EXPECT_EQ(regionStatement(f.settings, f.regions.row(1), f.nodes, "2:280/1").targets,
            (Lines{"2:2/0", "2:2/3", "2:28/All"}));
  f.regions.appendNet("280");
  f.regions.appendNet("281");
  RouteStatement statement = regionStatement(f.settings, f.regions.row(1), f.nodes, "2:280/1");
  EXPECT_EQ(statement.verb, "route-to");
  EXPECT_EQ(statement.via, "2:280/1");
  EXPECT_EQ(statementLines(statement, 0),
            Lines{"route-to 2:280/1 2:2/0 2:2/3 2:28/All 2:280/All 2:281/All"});
}

TEST(RouteStatement, EdgeCases) {
  StatementFixture f;
  f.settings.allMaskText = "";
  f.nodes.addIndependentNode(7, 0);
  f.nodes.addIndependentNode(44, -5);
  f.nodes.addIndependentNode(44, -5);
  f.nodes.addIndependentNode(44, 0.5f);
  f.nodes.addIndependentNode(44, 1234);
  f.regions.addRegion(" 24", "", 44, f.nodes);
  f.regions.addRegion("25", "North_Sea_Coast", 1, f.nodes);
  f.regions.appendNet("250");
  f.regions.appendNet("250");
  // Repeated nodes are kept, -5 loses its sign, 0.5 its leading zero, and the blank in the
  // region's number stays in the target, which ends in its slash for want of a mask.
  EXPECT_EQ(regionStatement(f.settings, f.regions.row(1), f.nodes, "").targets,
            (Lines{"2:2/5", "2:2/5", "2:2/.5", "2:2/1234", "2: 24/"}));
  EXPECT_EQ(statementLines(regionStatement(f.settings, f.regions.row(2), f.nodes, ""), 0),
            Lines{"route-to  2:25/ 2:250/ 2:250/"});
  f.settings.routeVerb = "";
  EXPECT_EQ(statementLines(regionStatement(f.settings, f.regions.row(2), f.nodes, "v"), 0),
            Lines{" v 2:25/ 2:250/ 2:250/"});
}

TEST(RouteStatement, LineLimitSplitsTheTargetList) {
  RouteStatement statement{"route-to", "2:240/0", {"2:24/*", "2:240/*", "2:241/*", "2:2420/*"}};
  // The whole statement has 48 characters.
  struct Case {
    // Limits below 1 split nothing. At 47 the whole is one character too long, so the last target
    // moves to a second line; at 24 the last line has 25 characters and is still written, because
    // it holds a single target.
    float limit;
    Lines lines;
  } cases[] = {
      {0, {"route-to 2:240/0 2:24/* 2:240/* 2:241/* 2:2420/*"}},
      {0.5f, {"route-to 2:240/0 2:24/* 2:240/* 2:241/* 2:2420/*"}},
      {48, {"route-to 2:240/0 2:24/* 2:240/* 2:241/* 2:2420/*"}},
      {47, {"route-to 2:240/0 2:24/* 2:240/* 2:241/*", "route-to 2:240/0 2:2420/*"}},
      {33, {"route-to 2:240/0 2:24/* 2:240/*", "route-to 2:240/0 2:241/* 2:2420/*"}},
      {24,
       {"route-to 2:240/0 2:24/*", "route-to 2:240/0 2:240/*", "route-to 2:240/0 2:241/*",
        "route-to 2:240/0 2:2420/*"}},
      // A target that alone passes the limit still gets a line of its own.
      {5,
       {"route-to 2:240/0 2:24/*", "route-to 2:240/0 2:240/*", "route-to 2:240/0 2:241/*",
        "route-to 2:240/0 2:2420/*"}},
  };
  for (const Case& c : cases) EXPECT_EQ(statementLines(statement, c.limit), c.lines) << c.limit;
}

// Independent nodes get the points mask as well, though they have no all-mask: 2:2/5 becomes
// 2:2/5.*.
TEST(RouteStatement, PointsMaskFollowsEveryTarget) {
  StatementFixture f;
  f.settings.allMaskText = "*";
  f.settings.pointsMask = ".*";
  f.nodes.addIndependentNode(31, 5);
  f.regions.addRegion("24", "", 31, f.nodes);
  f.regions.appendNet("240");
  EXPECT_EQ(regionStatement(f.settings, f.regions.row(1), f.nodes, "2:240/0").targets,
            (Lines{"2:2/5.*", "2:24/*.*", "2:240/*.*"}));
}

TEST(RouteStatement, Layouts) {
  RouteStatement statement{"route-to", "2:240/0", {"2:2/5", "2:24/*", "2:240/*"}};
  struct Case {
    std::string format;
    float limit;
    Lines lines;
  } cases[] = {
      {"", 0, {"route-to 2:240/0 2:2/5 2:24/* 2:240/*"}},
      {"route normal %VIA% %TARGETS%", 0, {"route normal 2:240/0 2:2/5 2:24/* 2:240/*"}},
      {"ROUTE \"%TARGET%\" \"%VIA%\" %AKA%",
       0,
       {"ROUTE \"2:2/5\" \"2:240/0\" 2:240/1", "ROUTE \"2:24/*\" \"2:240/0\" 2:240/1",
        "ROUTE \"2:240/*\" \"2:240/0\" 2:240/1"}},
      {"[node:%TARGET%]\\nRoute = %VIA%",
       0,
       {"[node:2:2/5]", "Route = 2:240/0", "[node:2:24/*]", "Route = 2:240/0", "[node:2:240/*]",
        "Route = 2:240/0"}},
      // The limit splits the target list; it does not apply to one target a statement.
      {"%TARGETS% via %VIA% 100%%",
       30,
       {"2:2/5 2:24/* via 2:240/0 100%", "2:240/* via 2:240/0 100%"}},
      {"%VIA%\\n%TARGETS%", 14, {"2:240/0", "2:2/5 2:24/*", "2:240/0", "2:240/*"}},
      {"[node:%TARGET%]\\nRoute = %VIA%",
       5,
       {"[node:2:2/5]", "Route = 2:240/0", "[node:2:24/*]", "Route = 2:240/0", "[node:2:240/*]",
        "Route = 2:240/0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statementLines(statement, c.limit, c.format, "2:240/1"), c.lines) << c.format;
  }
}

TEST(RouteStatement, APartIsTheLayoutWrittenOnce) {
  Settings settings;
  settings.lineLimit = 24;
  RouteStatement statement{"route-to", "2:240/0", {"2:24/*", "2:240/*", "2:241/*"}};
  // Two targets behind the verb and via would make 31 characters, so each gets its own part.
  EXPECT_EQ(StatementWriter(settings).write(statement).size(), 3u);
  EXPECT_EQ(StatementWriter(settings).write(statement)[1].targets, Lines{"2:240/*"});
  settings.statementFormat = "%VIA%\\n%TARGETS%";
  // The targets now stand on a line without verb and via, 22 characters long, so the limit of 24
  // no longer splits them.
  std::vector<StatementPart> parts = StatementWriter(settings).write(statement);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].lines, (Lines{"2:240/0", "2:24/* 2:240/* 2:241/*"}));
  EXPECT_EQ(parts[0].targets, statement.targets);
  EXPECT_FALSE(StatementWriter(settings).onePerTarget());
  settings.statementFormat = "%VIA% %TARGET%";
  EXPECT_TRUE(StatementWriter(settings).onePerTarget());
}

TEST(RouteStatement, StatementBeyondMaxTextLengthIsError15) {
  std::string via(MaxTextLength - 12, '1');
  RouteStatement statement{"route-to", via, {"2:1/*"}};  // 9 + via + 6 characters
  // The 9, the via and the 6 add up to three characters more than allowed.
  EXPECT_EQ(errorNumberOf([&] { statementLines(statement, 0); }), 15);
  // With three characters less of via the line is exactly as long as allowed, which passes.
  statement.via.resize(MaxTextLength - 15);
  EXPECT_EQ(statementLines(statement, 0)[0].size(), MaxTextLength);
}

}  // namespace
}  // namespace netloom
