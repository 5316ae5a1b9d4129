// Real nodelists, every zone: netloom's routing file against a reading of
// the same file done here, independently of netloom's code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

constexpr const char* ExtraHint =
    "set the CMake cache variable NETLOOM_EXTRA_NODELISTS to the folder that holds it";

// Empty fields between commas are kept, so positions stay fixed: "Host,240,,x" gives four fields,
// the third one empty. An empty line gives no fields, so a caller may index the result only for a
// line that has text.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) out.push_back(field);
  return out;
}

struct Region {
  std::string text, name;
  // Decimal value of text, or 0 when text does not start with a number; checkEveryZone() expects
  // no route for a region numbered 0.
  long number = 0;
  // Keeps the word VIA as a placeholder, because the gateway is chosen later, when
  // checkEveryZone() writes the template.
  std::string routeLine;
};

struct ZoneReading {
  std::string zone;
  std::vector<Region> regions;
  int nets = 0;
};

// Reads the zone in two stretches: down to the first line that is just ";" come the zone's own
// nodes, after it the regions and hosts, up to the next Zone line or the end of the list. The zone
// and its ";" line must be there, as the first two loops do not look for the end.
ZoneReading readZone(const std::vector<std::string>& lines, const std::string& zone) {
  ZoneReading reading{zone, {}, 0};
  std::size_t i = 0;
  while (!lines[i].starts_with("Zone," + zone + ",")) ++i;
  // The Zone line takes part as node 0, so in zone 2 its phone can put 2:2/0 on a region's route.
  std::vector<std::pair<long, long>> nodes{{countryCode(lines[i]), 0}};
  for (++i; lines[i] != ";"; ++i)
    nodes.emplace_back(countryCode(lines[i]), std::stol(fields(lines[i])[1]));
  for (++i; i < lines.size() && !lines[i].starts_with("Zone,"); ++i) {
    std::vector<std::string> f = fields(lines[i]);
    if (f[0] == "Region") {
      Region region{f[1], f[2], std::strtol(f[1].c_str(), nullptr, 10), "route-to VIA "};
      for (char& c : region.name) c = c == '_' ? ' ' : c;
      for (auto [country, node] : nodes) {
        // An unpublished phone (code 0) matches no region.
        if (country != 0 && country == countryCode(lines[i]))
          region.routeLine += zone + ":" + zone + "/" + std::to_string(node) + " ";
      }
      region.routeLine += zone + ":" + f[1] + "/*";
      reading.regions.push_back(region);
    } else if (f[0] == "Host") {
      // A Host line belongs to the latest Region line, so a Region must come before the zone's
      // first Host.
      reading.regions.back().routeLine += " " + zone + ":" + f[1] + "/*";
      ++reading.nets;
    }
  }
  return reading;
}

struct RealList {
  std::string path;     // the file as stored
  std::string name;     // the name it gets in the run's directory
  std::string pattern;  // the /N option
  std::vector<std::string> zones;
};

// A skip or a failed assertion in here returns from this helper only, so a test that calls it
// twice still goes on to its second list.
void checkEveryZone(const RealList& list) {
  std::string bytes = readFile(list.path);
  if (bytes.empty()) GTEST_SKIP() << list.path << " is not here; " << ExtraHint;
  std::vector<std::string> lines = referenceLines(bytes, std::string::npos).lines;
  int regionsChecked = 0, netsChecked = 0;
  for (const std::string& zone : list.zones) {
    ZoneReading reading = readZone(lines, zone);
    std::string templateText = "; zone " + zone + "\r\n";
    std::string expected = "; zone " + zone + "\r\n";
    std::vector<long> routed;
    // Template and expected answer grow side by side. Region 24 of zone 2 gives the directive ";
    // R24 2:24/0 %NAME%"; the answer has the region's name in place of %NAME% and the route-to
    // line below it.
    for (std::size_t r = 0; r < reading.regions.size(); ++r) {
      const Region& region = reading.regions[r];
      std::string via = zone + ":" + region.text + "/0";
      std::string directive = "; R" + region.text + " " + via + " %NAME%";
      templateText += directive + "\r\n";
      // Values are compared, not text, and only the first region with a number is routed. A
      // repeat, like a region numbered 0, is expected to come through with %NAME% still in it.
      bool first = std::find(routed.begin(), routed.end(), region.number) == routed.end();
      if (region.number != 0 && first) {
        routed.push_back(region.number);
        std::string statement = region.routeLine;
        statement.replace(statement.find("VIA"), 3, via);
        expected +=
            "; R" + region.text + " " + via + " " + region.name + "\r\n" + statement + "\r\n";
      } else {
        expected += directive + "\r\n";
      }
    }
    // A new directory for each zone keeps one zone's template and ROUTE.FD out of the next zone's
    // run.
    TempDirectory dir;
    dir.write(list.name, bytes);
    dir.write("NETLOOM.CFG", templateText);
    RunOutcome outcome = runNetloom(dir.path(), {list.pattern, "/Z" + zone});
    ASSERT_EQ(outcome.exitStatus, 0) << list.name << " zone " << zone << ":\n" << outcome.console;
    std::string file = dir.read("ROUTE.FD");
    std::string header = "; Source: " + list.name.substr(0, list.name.size()) + "\r\n";
    std::string body = withoutTimestamp(file);
    ASSERT_TRUE(body.starts_with("; Source: ")) << body.substr(0, 80);
    // The first line is checked only for how it starts and then cut off; the rest must match byte
    // for byte, line ends included.
    body = body.substr(body.find("\r\n") + 2);
    EXPECT_EQ(body, ";\r\n; DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG INSTEAD!!!\r\n;\r\n\r\n" +
                        expected + Footer)
        << list.name << " zone " << zone;
    regionsChecked += static_cast<int>(reading.regions.size());
    netsChecked += reading.nets;
  }
  std::cout << "[ checked  ] " << list.name << ": zones";
  for (const std::string& zone : list.zones) std::cout << " " << zone;
  std::cout << ", " << regionsChecked << " regions, " << netsChecked << " nets\n";
}

/// A list in the opt-in folder; no path at all when none is set.
std::string extra(const std::string& name) {
  const std::string folder = NETLOOM_EXTRA_NODELISTS;
  return folder.empty() ? "" : folder + "/" + name;
}
const std::string Data = NETLOOM_TEST_DATA;

TEST(RealNodelists, World2014ZoneTwoFirst) {
  checkEveryZone({Data + "/NODELIST.122", "NODELIST.122", "/NNODELIST.*", {"2", "1", "3", "4"}});
}

// The diagnostic that forces a narrower scan path changes no routing file.
TEST(RealNodelists, World2014WithEachNarrowerScanPathForced) {
  for (const char* path : {"sse2", "plain"}) {
    // Set in the test's own environment for the runs to inherit. A failed assertion inside
    // checkEveryZone() comes back to this loop, so the variable is still removed before other
    // tests run.
    ASSERT_EQ(::setenv("NETLOOM_SCAN", path, 1), 0);
    checkEveryZone({Data + "/NODELIST.122", "NODELIST.122", "/NNODELIST.*", {"2", "1", "3", "4"}});
    ::unsetenv("NETLOOM_SCAN");
  }
}

TEST(RealNodelists, Daily2025MostlyUnpublished) {
  checkEveryZone({Data + "/NODELIST.067", "NODELIST.067", "/NNODELIST.*", {"1", "2", "3", "4"}});
}

TEST(RealNodelists, World1996SixZonesNoCtrlZ) {
  checkEveryZone(
      {extra("nodelist.362"), "nodelist.362", "/NNODELIST.*", {"1", "2", "3", "4", "5", "6"}});
}

TEST(RealNodelists, OthernetsWithUnpublishedWithoutDashes) {
  checkEveryZone({extra("tqwnet.233"), "tqwnet.233", "/Ntqwnet.*", {"1337"}});
  checkEveryZone({extra("retrox.070"), "retrox.070", "/NRETROX.*", {"555"}});
}

TEST(RealNodelists, ListWithLostCarriageReturns) {
  // Its CR LF became LF when it was committed; read like the CR LF original.
  checkEveryZone({extra("NODELIST.346"), "NODELIST.346", "/NNODELIST.*", {"6"}});
}

}  // namespace
}  // namespace netloom::testing
