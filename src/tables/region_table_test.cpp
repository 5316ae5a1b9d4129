/*
 * Fills region tables row by row and checks what the rows, lookups and counters then hold. Each
 * net goes to the region added last, and nets that arrive before the first region land in row 0.
 * The independent nodes are handed in with each region, and those sharing its country code count
 * towards the length of its route statement. Limits are checked from both sides: what still fits,
 * and what is refused or stops the run with error 15.
 */
#include "tables/region_table.h"

#include <gtest/gtest.h>

#include "testing/expect_stop.h"
#include "text/text_ops.h"

namespace netloom {
namespace {

using Nets = std::vector<std::string>;

RegionKey key(std::string_view text) { return RegionKey::fromText(text); }

// settings stands before regions because members are initialised in declaration order and regions
// is constructed from it.
struct TableFixture {
  TableFixture() { settings.allMaskText = "All"; }
  std::optional<int> add(std::string_view number, std::string_view name, float countryCode) {
    return regions.addRegion(number, name, countryCode, nodes);
  }
  Settings settings;
  IndependentNodeTable nodes;
  RegionTable regions{settings};
};

TEST(RegionKey, TheNumberReadingRuleDecides) {
  EXPECT_EQ(key("24"), key(" 24"));
  EXPECT_EQ(key("24"), key("024"));
  EXPECT_EQ(key("24"), key("24abc"));
  EXPECT_FALSE(key("24") == key("25"));
  // The fraction is part of the key, so 24.5 is a region of its own, while trailing letters as in
  // "24abc" are not.
  EXPECT_FALSE(key("24") == key("24.5"));
  EXPECT_TRUE(key("abc").isZero());
  EXPECT_TRUE(RegionKey().isZero());
  EXPECT_FALSE(key("1").isZero());
  EXPECT_EQ(key(" 24").text(), "24");
  // The key's text has no sign position, so the minus is lost here.
  EXPECT_EQ(key("-5").text(), "5");
}

TEST(RegionTable, WorkedExample) {
  TableFixture f;
  f.nodes.addIndependentNode(31, 0);
  EXPECT_EQ(f.add("28", "Low_Lands", 31), 1);
  f.regions.appendNet("280");
  f.regions.appendNet("281");
  EXPECT_EQ(f.regions.row(1).nets, (Nets{"280", "281"}));
  EXPECT_EQ(f.regions.row(1).numberText, "28");
  // Underscores in a nodelist name become blanks in the stored row.
  EXPECT_EQ(f.regions.row(1).name, "Low Lands");
  EXPECT_EQ(f.regions.row(1).countryCode, 31);
  EXPECT_EQ(f.regions.row(1).key, key("28"));
  EXPECT_EQ(f.regions.findRegion(key("28")), 1);
  EXPECT_TRUE(f.regions.isFilled(1));
  EXPECT_EQ(f.regions.unroutedRegions(), std::vector<RegionKey>{key("28")});
  // Routing a region takes it out of both isFilled and the unrouted list, though its row and nets
  // stay.
  f.regions.markRouted(1);
  EXPECT_TRUE(f.regions.row(1).routed);
  EXPECT_FALSE(f.regions.isFilled(1));
  EXPECT_TRUE(f.regions.unroutedRegions().empty());
}

TEST(RegionTable, EdgeCases) {
  TableFixture f;
  f.settings.allMaskText = "";
  f.regions.appendNet("99");  // before the first region: row 0 only
  f.add(" 24", "", 44);
  f.add("25", "North_Sea_Coast", 1);
  f.regions.appendNet("250");
  f.regions.appendNet("250");
  EXPECT_EQ(f.regions.row(0).nets, Nets{"99"});
  EXPECT_EQ(f.regions.row(1).nets, Nets{});
  // The number text keeps its leading blank as given; only the key is normalised, so lookups use
  // the key.
  EXPECT_EQ(f.regions.row(1).numberText, " 24");
  EXPECT_EQ(f.regions.row(1).key, key("24"));
  EXPECT_EQ(f.regions.row(1).name, "");
  // A net listed twice is kept twice; the table does not merge duplicates.
  EXPECT_EQ(f.regions.row(2).nets, (Nets{"250", "250"}));
  EXPECT_EQ(f.regions.row(2).name, "North Sea Coast");
  EXPECT_EQ(f.regions.findRegion(key("0")), 3);  // the first empty row
  EXPECT_EQ(f.regions.findRegion(key("26")), std::nullopt);
  EXPECT_FALSE(f.regions.isFilled(0));
  EXPECT_FALSE(f.regions.isFilled(3));
}

TEST(RegionTable, SameRegionNumberTwiceFindsTheEarlierRow) {
  TableFixture f;
  f.nodes.addIndependentNode(1, 0);
  f.add("24", "A", 9);
  f.add("24", "B", 9);
  EXPECT_EQ(f.regions.findRegion(key("24")), 1);
  f.regions.markRouted(1);
  // Only row 1 was marked, so the key still comes back once, from row 2. Marking works by row and
  // not by key.
  EXPECT_EQ(f.regions.unroutedRegions(), std::vector<RegionKey>{key("24")});
}

TEST(RegionTable, RegionsBeyondTheTableAreRefusedWithTheirNets) {
  TableFixture f;
  f.nodes.addIndependentNode(1, 0);
  for (int r = 1; r <= RegionCapacity; ++r) {
    EXPECT_EQ(f.add(std::to_string(r), "", 9), r);
  }
  f.regions.appendNet("500");
  EXPECT_EQ(f.add("51", "", 9), std::nullopt);
  // This net belongs to a refused region and must vanish: row RegionCapacity is expected to keep
  // "500" alone.
  f.regions.appendNet("510");
  EXPECT_EQ(f.add("52", "", 9), std::nullopt);
  EXPECT_EQ(f.regions.row(RegionCapacity).nets, Nets{"500"});
  EXPECT_EQ(f.regions.refusedRegions(), 2);
  EXPECT_EQ(f.regions.regionCount(), RegionCapacity);
  EXPECT_EQ(f.regions.findRegion(key("51")), std::nullopt);
}

TEST(RegionTable, RouteLineBeyondMaxTextLengthIsError15) {
  TableFixture f;
  f.nodes.addIndependentNode(1, 0);
  f.add("1", "", 9);
  const std::string net(1000, '7');
  int error = 0;
  int nets = 0;
  // The bound of 40 only guards against an endless loop. Each net adds 1007 characters to the
  // first 16, so 32 nets give 32240 and the 33rd would give 33247, beyond 32750.
  for (int i = 0; i < 40 && error == 0; ++i) {
    error = errorNumberOf([&] { f.regions.appendNet(net); });
    if (error == 0) ++nets;
  }
  EXPECT_EQ(error, 15);
  // "route-to 2:1/All" and, for each net, " 2:<net>/All".
  const std::size_t statementLength = 16 + f.regions.row(1).nets.size() * (1 + 2 + 1000 + 4);
  EXPECT_LE(statementLength, MaxTextLength);
  EXPECT_GT(statementLength + 1 + 2 + 1000 + 4, MaxTextLength);
  // The append that failed must leave no net behind, so the row holds just the successful ones.
  EXPECT_EQ(f.regions.row(1).nets.size(), static_cast<std::size_t>(nets));
}

TEST(RegionTable, TheLengthRuleCountsTheSharedIndependentNodes) {
  // Each shared node adds "2:2/<node> " to the statement, others nothing.
  for (bool shared : {false, true}) {
    TableFixture f;
    f.settings.allMaskText = "";
    // The region added below has country code 9, so a node under 9 is shared with it and one under
    // 8 is not.
    f.nodes.addIndependentNode(shared ? 9 : 8, 12345);
    RegionTable regions(f.settings);
    regions.addRegion("1", "", 9, f.nodes);
    // "route-to 2:1/" is 13 characters, each net " 2:<net>/" 4 more than it.
    const std::size_t fill = MaxTextLength - 13 - (shared ? 10 : 0) - 4;
    // With the shared node, "2:2/12345 " takes 10 characters and fill is 32723; without it, fill
    // is 32733. Either way the statement is exactly 32750 long and still accepted.
    EXPECT_EQ(errorNumberOf([&] { regions.appendNet(std::string(fill, '7')); }), 0) << shared;
    // Even an empty net costs the 4 characters around it, which is now too much.
    EXPECT_EQ(errorNumberOf([&] { regions.appendNet(""); }), 15) << shared;
  }
}

TEST(IndependentNodeTable, NeverGrowsBeyondItsCapacity) {
  IndependentNodeTable nodes;
  for (int i = 0; i < IndependentNodeCapacity + 5; ++i)
    nodes.addIndependentNode(1, static_cast<float>(i));
  EXPECT_EQ(nodes.independentNodeCount(), IndependentNodeCapacity);
  // Rows count from 1 and node numbers here from 0, so the last row holds IndependentNodeCapacity
  // - 1. The five surplus nodes are dropped and overwrite nothing.
  EXPECT_EQ(nodes.row(IndependentNodeCapacity).nodeNumber, IndependentNodeCapacity - 1);
}

}  // namespace
}  // namespace netloom
