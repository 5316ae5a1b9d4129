#include "tables/region_table.h"

#include <gtest/gtest.h>

#include "testing/expect_stop.h"
#include "text/text_ops.h"

namespace netloom {
namespace {

struct TableFixture {
  TableFixture() { settings.allMaskText = "All"; }
  Settings settings;
  IndependentNodeTable nodes;
  RegionTable regions{settings, nodes};
};

TEST(RegionTable, WorkedExample) {
  TableFixture f;
  f.nodes.addIndependentNode(31, 0);
  f.nodes.addIndependentNode(49, 1);
  f.nodes.addIndependentNode(31, 3);
  EXPECT_EQ(f.regions.addRegion("28", "Low_Lands", 31), 1);
  EXPECT_EQ(f.regions.row(1).routeLine, "route-to 2:2/0 2:2/3 2:28/All");
  f.regions.appendNet("280");
  f.regions.appendNet("281");
  EXPECT_EQ(f.regions.row(1).routeLine, "route-to 2:2/0 2:2/3 2:28/All 2:280/All 2:281/All");
  EXPECT_EQ(f.regions.row(1).regionName, "Low Lands");
  EXPECT_EQ(f.regions.row(1).regionNumber, 28);
  EXPECT_EQ(f.regions.findRegion(28), 1);
  EXPECT_EQ(f.regions.unroutedRegions(), std::vector<float>{28});
  EXPECT_EQ(f.regions.routeStatement(1, "2:280/1"),
            "route-to 2:280/1 2:2/0 2:2/3 2:28/All 2:280/All 2:281/All");
  f.regions.markRouted(1);
  EXPECT_EQ(f.regions.row(1).routeLine, "x");
  EXPECT_TRUE(f.regions.unroutedRegions().empty());
}

TEST(RegionTable, EdgeCases) {
  TableFixture f;
  f.settings.allMaskText = "";
  f.nodes.addIndependentNode(7, 0);
  f.nodes.addIndependentNode(44, -5);
  f.nodes.addIndependentNode(44, -5);
  f.nodes.addIndependentNode(44, 0.5f);
  f.nodes.addIndependentNode(44, 1234);
  f.regions.appendNet("99");  // before the first region: row 0 only
  f.regions.addRegion(" 24", "", 44);
  f.regions.addRegion("25", "North_Sea_Coast", 1);
  f.regions.appendNet("250");
  f.regions.appendNet("250");
  EXPECT_EQ(f.regions.row(0).routeLine, " 2:99/");
  EXPECT_EQ(f.regions.row(1).routeLine, "route-to 2:2/5 2:2/5 2:2/.5 2:2/1234 2: 24/");
  EXPECT_EQ(f.regions.row(1).regionNumber, 24);
  EXPECT_EQ(f.regions.row(1).regionName, "");
  EXPECT_EQ(f.regions.row(2).routeLine, "route-to 2:25/ 2:250/ 2:250/");
  EXPECT_EQ(f.regions.row(2).regionName, "North Sea Coast");
  EXPECT_EQ(f.regions.routeStatement(2, ""), "route-to  2:25/ 2:250/ 2:250/");
  EXPECT_EQ(f.regions.findRegion(0), 3);  // the first empty row
  EXPECT_EQ(f.regions.findRegion(26), std::nullopt);
}

TEST(RegionTable, SameRegionNumberTwiceFindsTheEarlierRow) {
  TableFixture f;
  f.nodes.addIndependentNode(1, 0);
  f.regions.addRegion("24", "A", 9);
  f.regions.addRegion("24", "B", 9);
  EXPECT_EQ(f.regions.findRegion(24), 1);
  f.regions.markRouted(1);
  EXPECT_EQ(f.regions.unroutedRegions(), std::vector<float>{24});
}

TEST(RegionTable, RegionsBeyondTheTableAreRefusedWithTheirNets) {
  TableFixture f;
  f.nodes.addIndependentNode(1, 0);
  for (int r = 1; r <= RegionCapacity; ++r) {
    EXPECT_EQ(f.regions.addRegion(std::to_string(r), "", 9), r);
  }
  f.regions.appendNet("500");
  EXPECT_EQ(f.regions.addRegion("51", "", 9), std::nullopt);
  f.regions.appendNet("510");
  EXPECT_EQ(f.regions.addRegion("52", "", 9), std::nullopt);
  EXPECT_EQ(f.regions.row(RegionCapacity).routeLine, "route-to 2:50/All 2:500/All");
  EXPECT_EQ(f.regions.refusedRegions(), 2);
  EXPECT_EQ(f.regions.regionCount(), RegionCapacity);
  EXPECT_EQ(f.regions.findRegion(51), std::nullopt);
}

TEST(RegionTable, RouteLineBeyondMaxTextLengthIsError15) {
  TableFixture f;
  f.nodes.addIndependentNode(1, 0);
  f.regions.addRegion("1", "", 9);
  const std::string net(1000, '7');
  int error = 0;
  for (int i = 0; i < 40 && error == 0; ++i)
    error = errorNumberOf([&] { f.regions.appendNet(net); });
  EXPECT_EQ(error, 15);
  EXPECT_LE(f.regions.row(1).routeLine.size(), MaxTextLength);
}

TEST(IndependentNodeTable, NeverGrowsBeyondItsCapacity) {
  IndependentNodeTable nodes;
  for (int i = 0; i < IndependentNodeCapacity + 5; ++i)
    nodes.addIndependentNode(1, static_cast<float>(i));
  EXPECT_EQ(nodes.independentNodeCount(), IndependentNodeCapacity);
  EXPECT_EQ(nodes.row(IndependentNodeCapacity).nodeNumber, IndependentNodeCapacity - 1);
}

}  // namespace
}  // namespace netloom
