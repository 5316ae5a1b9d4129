/*
 * Collects a zone's regions and their nets in list order, and counts for each region how long its
 * route statement will be as text. Independent nodes must be in their table before addRegion is
 * called, because it counts the matching ones at that moment. Nets then go to the region added
 * last. Row 0 is no region: it only takes nets that come before the first one.
 */
#include "tables/region_table.h"

#include "base/run_end.h"
#include "text/number_text.h"
#include "text/text_ops.h"

namespace netloom {

void IndependentNodeTable::addIndependentNode(float countryCode, float nodeNumber) {
  // Once the table is full, further nodes are dropped without a sign to the caller.
  if (count_ == IndependentNodeCapacity) return;
  ++count_;
  rows_[static_cast<std::size_t>(count_)] = {countryCode, nodeNumber};
}

std::string RegionKey::text() const { return bareNumberText(value_); }

RegionTable::RegionTable(const Settings& settings)
    : verbLength_(settings.routeVerb.size()),
      zoneLength_(settings.zoneText.size()),
      allMaskLength_(settings.allMaskText.size()) {}

std::optional<int> RegionTable::addRegion(std::string_view numberText, std::string_view nameText,
                                          float countryCode, const IndependentNodeTable& nodes) {
  if (regionCount_ == RegionCapacity) {
    // Row 50 must not collect the nets of a later region.
    ++refusedRegions_;
    return std::nullopt;
  }
  int r = ++regionCount_;
  Region& region = rows_[static_cast<std::size_t>(r)];
  region.key = RegionKey::fromText(numberText);
  region.numberText.assign(numberText);
  region.countryCode = countryCode;
  region.name.assign(nameText);
  for (char& c : region.name) {
    if (c == '_') c = ' ';
  }
  growStatement(r, verbLength_ + 1);
  for (int i = 1; i <= nodes.independentNodeCount(); ++i) {
    // With zone "2" and node 5 the target "2:2/5 " adds 2 * 1 + 2 + 1 + 1 = 6.
    if (!sharesCountryCode(nodes.row(i), countryCode)) continue;
    // "<zone>:<zone>/<node> "
    growStatement(r, 2 * zoneLength_ + 2 + bareNumberText(nodes.row(i).nodeNumber).size() + 1);
  }
  // "<zone>:<region>/<all>"
  growStatement(r, zoneLength_ + 1 + numberText.size() + 1 + allMaskLength_);
  return r;
}

void RegionTable::appendNet(std::string_view netText) {
  // Rows are never freed, so after one refusal no later region gets in and every later net belongs
  // to a refused one.
  if (refusedRegions_ > 0) return;
  // " <zone>:<net>/<all>"
  growStatement(regionCount_, 1 + zoneLength_ + 1 + netText.size() + 1 + allMaskLength_);
  rows_[static_cast<std::size_t>(regionCount_)].nets.emplace_back(netText);
}

void RegionTable::growStatement(int r, std::size_t length) {
  std::size_t& total = statementLengths_[static_cast<std::size_t>(r)];
  // Tested before adding, so a stored total never exceeds MaxTextLength.
  if (total + length > MaxTextLength) stopWithError(ErrorNumber::TextTooLong, Location::AppendText);
  total += length;
}

std::optional<int> RegionTable::findRegion(RegionKey key) const {
  // Runs over unfilled rows too, which is how key 0 finds the first empty one.
  for (int r = 1; r <= RegionCapacity; ++r) {
    if (rows_[static_cast<std::size_t>(r)].key == key) return r;
  }
  return std::nullopt;
}

bool RegionTable::isFilled(int r) const { return r >= 1 && r <= regionCount_ && !row(r).routed; }

std::vector<RegionKey> RegionTable::unroutedRegions() const {
  std::vector<RegionKey> keys;
  for (int r = 1; r <= regionCount_; ++r) {
    if (isFilled(r)) keys.push_back(row(r).key);
  }
  return keys;
}

}  // namespace netloom
