#include "tables/region_table.h"

#include "text/leading_number.h"
#include "text/number_text.h"
#include "text/text_ops.h"

namespace netloom {

namespace {
constexpr char RoutedMark[] = "x";
}

void IndependentNodeTable::addIndependentNode(float countryCode, float nodeNumber) {
  if (count_ == IndependentNodeCapacity) return;
  ++count_;
  rows_[static_cast<std::size_t>(count_)] = {countryCode, nodeNumber};
}

RegionTable::RegionTable(const Settings& settings, const IndependentNodeTable& nodes)
    : settings_(settings), nodes_(nodes) {}

std::optional<int> RegionTable::addRegion(std::string_view regionText, std::string_view nameText,
                                          float countryCode) {
  if (regionCount_ == RegionCapacity) {
    // Row 50's route line must not collect the nets of a later region.
    ++refusedRegions_;
    return std::nullopt;
  }
  RegionRecord& record = rows_[static_cast<std::size_t>(++regionCount_)];
  record.regionNumber = leadingNumber(regionText);
  record.countryCode = countryCode;
  record.regionName.assign(nameText);
  for (char& c : record.regionName) {
    if (c == '_') c = ' ';
  }
  const std::string& zone = settings_.zoneText;
  std::string& line = record.routeLine;
  appendText(line, settings_.routeVerb);
  appendText(line, " ");
  for (int i = 1; i <= nodes_.independentNodeCount(); ++i) {
    if (!sharesCountryCode(nodes_.row(i), countryCode)) continue;
    for (std::string_view piece : {std::string_view(zone), std::string_view(":"),
                                   std::string_view(zone), std::string_view("/")}) {
      appendText(line, piece);
    }
    appendText(line, bareNumberText(nodes_.row(i).nodeNumber));
    appendText(line, " ");
  }
  for (std::string_view piece : {std::string_view(zone), std::string_view(":"), regionText,
                                 std::string_view("/"), std::string_view(settings_.allMaskText)}) {
    appendText(line, piece);
  }
  return regionCount_;
}

void RegionTable::appendNet(std::string_view netText) {
  if (refusedRegions_ > 0) return;
  std::string& line = rows_[static_cast<std::size_t>(regionCount_)].routeLine;
  for (std::string_view piece :
       {std::string_view(" "), std::string_view(settings_.zoneText), std::string_view(":"), netText,
        std::string_view("/"), std::string_view(settings_.allMaskText)}) {
    appendText(line, piece);
  }
}

std::optional<int> RegionTable::findRegion(float regionNumber) const {
  for (int r = 1; r <= RegionCapacity; ++r) {
    if (rows_[static_cast<std::size_t>(r)].regionNumber == regionNumber) return r;
  }
  return std::nullopt;
}

std::string RegionTable::routeStatement(int row, std::string_view viaText) const {
  std::string_view line = rows_[static_cast<std::size_t>(row)].routeLine;
  int verbLength = static_cast<int>(settings_.routeVerb.size());
  std::string statement(leftPart(line, verbLength + 1));
  appendText(statement, viaText);
  appendText(statement, textFrom(line, verbLength + 1));
  return statement;
}

void RegionTable::markRouted(int row) {
  rows_[static_cast<std::size_t>(row)].routeLine.assign(1, RoutedMark[0]);
}

bool RegionTable::isFilled(int r) const {
  const std::string& line = rows_[static_cast<std::size_t>(r)].routeLine;
  return !line.empty() && line != RoutedMark;
}

std::vector<float> RegionTable::unroutedRegions() const {
  std::vector<float> numbers;
  for (int r = 1; r <= RegionCapacity; ++r) {
    if (isFilled(r)) numbers.push_back(rows_[static_cast<std::size_t>(r)].regionNumber);
  }
  return numbers;
}

}  // namespace netloom
