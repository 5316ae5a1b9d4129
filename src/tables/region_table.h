#ifndef NETLOOM_TABLES_REGION_TABLE_H_
#define NETLOOM_TABLES_REGION_TABLE_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"

namespace netloom {

inline constexpr int RegionCapacity = 50;
inline constexpr int IndependentNodeCapacity = 100;

struct IndependentNode {
  float countryCode = 0;
  float nodeNumber = 0;
};

/// The zone's independent nodes; row 1 is the zone line itself. Row 0 is
/// never used and the table is never filled beyond its capacity.
class IndependentNodeTable {
 public:
  void addIndependentNode(float countryCode, float nodeNumber);
  int independentNodeCount() const { return count_; }
  const IndependentNode& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }

 private:
  std::array<IndependentNode, IndependentNodeCapacity + 1> rows_{};
  int count_ = 0;
};

struct RegionRecord {
  float regionNumber = 0;
  float countryCode = 0;
  std::string regionName;
  std::string routeLine;  // verb, blank, pieces; exactly "x" once routed
};

/// One row per region of the zone, each carrying the route statement that
/// sends the whole region somewhere, still without its via address. The
/// zone's independent nodes go into the statement of every region that
/// shares their telephone country code; code 0 (an unpublished phone)
/// matches nothing, so such nodes are left to the template's own routes.
class RegionTable {
 public:
  /// The route words come from settings, which must outlive the table.
  RegionTable(const Settings& settings, const IndependentNodeTable& nodes);

  /// Fills the next row and returns its number, or nothing when the table
  /// is full: the region is then refused and so are its nets.
  std::optional<int> addRegion(std::string_view regionText, std::string_view nameText,
                               float countryCode);
  /// Appends a net to the current row (row 0 before the first region).
  void appendNet(std::string_view netText);
  /// The lowest row 1..RegionCapacity holding that number.
  std::optional<int> findRegion(float regionNumber) const;
  std::string routeStatement(int row, std::string_view viaText) const;
  void markRouted(int row);
  std::vector<float> unroutedRegions() const;

  int regionCount() const { return regionCount_; }
  int refusedRegions() const { return refusedRegions_; }
  const RegionRecord& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  /// Filled: holds a route line that has not been routed yet.
  bool isFilled(int r) const;
  /// Whether an independent node goes into the statement of a region with
  /// that country code.
  static bool sharesCountryCode(const IndependentNode& node, float regionCountryCode) {
    return regionCountryCode != 0 && node.countryCode == regionCountryCode;
  }

 private:
  const Settings& settings_;
  const IndependentNodeTable& nodes_;
  std::array<RegionRecord, RegionCapacity + 1> rows_{};
  int regionCount_ = 0;
  int refusedRegions_ = 0;
};

}  // namespace netloom

#endif  // NETLOOM_TABLES_REGION_TABLE_H_
