#include "nodelist/scan_zone.h"

#include <string>
#include <string_view>

#include "base/run_end.h"
#include "nodelist/fields.h"

namespace netloom {

namespace {

const LineStarts ZoneLines{"Zone,"};
const LineStarts RegionHostAndZoneLines{"Region,", "Host,", "Zone,"};
constexpr std::string_view RegionsPhaseText = "Looking for Regions/Nets... ";
// The region and net being read are shown in place behind the phase text:
// "R" and the region, a blank, "N" and the net.
constexpr int ProgressColumn = static_cast<int>(RegionsPhaseText.size()) + 1;
constexpr int RegionMarkWidth = 1;  // "R"
constexpr int GapWidth = 1;
// Blanks behind a net wipe the rest of a longer net shown before it; the
// blanks behind "Ok." wipe the whole progress text off the row.
constexpr int NetWipeBlanks = 5;
constexpr int ProgressWipeBlanks = 40;

/// Line kinds are told apart by their exact first characters. The first
/// byte alone rules out almost every line, so most lines cost no compare.
bool startsWith(std::string_view line, std::string_view prefix) {
  return !line.empty() && line[0] == prefix[0] && line.starts_with(prefix);
}

/// The index of the ',' that ends the field beginning at first; error 5 at
/// location when no ',' follows.
std::size_t fieldEnd(std::string_view line, std::size_t first, Location location) {
  std::size_t comma = line.find(',', first);
  if (comma == std::string_view::npos) stopWithError(ErrorNumber::IllegalCall, location);
  return comma;
}

void findZoneLine(const Settings& settings, AbortableInput& input, Console& console,
                  std::string& zoneLine) {
  console.showText("Looking for Zone ");
  console.showText(settings.zoneText);
  console.showText("... ");
  const std::string wanted = "Zone," + settings.zoneText + ",";
  while (true) {
    std::string_view line = input.readLineStartingWithOrAbort(InputFile::Nodelist, ZoneLines);
    // The end test comes first, so a zone line that is the file's last line
    // is not found.
    if (input.atEndOfFile(InputFile::Nodelist)) console.fatalStop("not found!");
    if (startsWith(line, wanted)) {
      zoneLine.assign(line);
      break;
    }
  }
  console.showText("Ok.");
  console.endLine();
}

void collectIndependentNodes(const Settings& settings, AbortableInput& input, Console& console,
                             std::string_view zoneLine, IndependentNodeTable& nodes) {
  console.showText("Looking for Independent Nodes... ");
  nodes.addIndependentNode(countryCodeField(zoneLine), 0);
  while (true) {
    std::string_view line = input.readLineOrAbort(InputFile::Nodelist);
    bool sectionEnd = line == ";";
    if (!sectionEnd) {
      float countryCode = countryCodeField(line);
      nodes.addIndependentNode(countryCode, nodeNumberField(line));
    }
    if (input.atEndOfFile(InputFile::Nodelist)) console.fatalStop("unexpected end of nodelist!");
    if (nodes.independentNodeCount() == IndependentNodeCapacity) {
      console.showText("maximum number of independent nodes reached!");
      console.endLine();
      break;
    }
    if (sectionEnd) break;
  }
  console.endStep(settings.debugMode, [&] {
    console.endLine();
    console.showText(" Found");
    console.showNumber(static_cast<float>(nodes.independentNodeCount()));
    console.showText("nodes.");
    console.endLine();
  });
}

void takeRegionLine(const Settings& settings, std::string_view line, Console& console,
                    ZoneTables& zone, std::string& currentRegionText) {
  constexpr std::size_t RegionFieldStart = 7;  // behind "Region,"
  std::size_t regionEnd = fieldEnd(line, RegionFieldStart, Location::RegionField);
  currentRegionText.assign(line.substr(RegionFieldStart, regionEnd - RegionFieldStart));
  if (settings.debugMode) {
    console.endLine();
    console.showText(currentRegionText);
    console.showText(":");
  } else {
    console.moveToColumn(ProgressColumn);
    console.showText("R");
    console.showText(currentRegionText);
  }
  float countryCode = countryCodeField(line);
  std::size_t nameEnd = fieldEnd(line, regionEnd + 1, Location::RegionNameField);
  zone.regions.addRegion(currentRegionText, line.substr(regionEnd + 1, nameEnd - regionEnd - 1),
                         countryCode, zone.nodes);
}

void takeHostLine(const Settings& settings, std::string_view line, Console& console,
                  RegionTable& regions, const std::string& currentRegionText) {
  constexpr std::size_t NetFieldStart = 5;  // behind "Host,"
  std::size_t netEnd = fieldEnd(line, NetFieldStart, Location::NetField);
  std::string_view netText = line.substr(NetFieldStart, netEnd - NetFieldStart);
  if (settings.debugMode) {
    console.showText(" ");
    console.showText(netText);
  } else {
    console.moveToColumn(ProgressColumn + RegionMarkWidth +
                         static_cast<int>(currentRegionText.size()) + GapWidth);
    console.showText("N");
    console.showText(netText);
    console.showBlanks(NetWipeBlanks);
  }
  regions.appendNet(netText);
}

void collectRegionsAndNets(const Settings& settings, AbortableInput& input, Console& console,
                           ZoneTables& zone) {
  console.showText(RegionsPhaseText);
  std::string currentRegionText;
  while (true) {
    // Only Region, Host and Zone lines count here.
    std::string_view line =
        input.readLineStartingWithOrAbort(InputFile::Nodelist, RegionHostAndZoneLines);
    if (startsWith(line, "Region,")) {
      takeRegionLine(settings, line, console, zone, currentRegionText);
    } else if (startsWith(line, "Host,")) {
      takeHostLine(settings, line, console, zone.regions, currentRegionText);
    }
    if (startsWith(line, "Zone,") || input.atEndOfFile(InputFile::Nodelist)) break;
  }
  if (!settings.debugMode) {
    console.moveToColumn(ProgressColumn);
    console.showText("Ok.");
    console.showBlanks(ProgressWipeBlanks);
  }
}

void reportRefusedRegions(const RegionTable& regions, Console& console) {
  if (regions.refusedRegions() == 0) return;
  if (console.column() != 1) console.endLine();
  console.showText("maximum number of regions reached! ");
  console.showText(std::to_string(regions.refusedRegions()));
  console.showText(" regions ignored.");
  console.endLine();
}

}  // namespace

ZoneTables scanZone(const Settings& settings, AbortableInput& input, Console& console) {
  ZoneTables zone(settings);
  std::string zoneLine;
  findZoneLine(settings, input, console, zoneLine);
  collectIndependentNodes(settings, input, console, zoneLine, zone.nodes);
  collectRegionsAndNets(settings, input, console, zone);
  reportRefusedRegions(zone.regions, console);
  input.files().closeFile(InputFile::Nodelist);
  return zone;
}

}  // namespace netloom
