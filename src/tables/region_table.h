#ifndef NETLOOM_TABLES_REGION_TABLE_H_
#define NETLOOM_TABLES_REGION_TABLE_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "text/leading_number.h"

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

/// A region number as a nodelist or a template writes it. Its value is what
/// the number-reading rule makes of the text, so "24", " 24" and "24abc"
/// name the same region; two keys are equal when their values are.
class RegionKey {
 public:
  RegionKey() = default;
  static RegionKey fromText(std::string_view text) { return RegionKey(leadingNumber(text)); }
  bool operator==(const RegionKey&) const = default;
  /// Region 0 is what an empty row holds; it is never routed.
  bool isZero() const { return value_ == 0; }
  /// The number as the console and the findings show it ("24").
  std::string text() const;
  float value() const { return value_; }

 private:
  explicit RegionKey(float value) : value_(value) {}
  float value_ = 0;
};

/// A region of the zone as the nodelist gives it.
struct Region {
  RegionKey key;
  std::string numberText;         // as written in the nodelist
  std::string name;               // its '_' read as blanks
  float countryCode = 0;          // of the region's own phone
  std::vector<std::string> nets;  // the net numbers, as written, in list order
  bool routed = false;            // a template directive has routed it
};

/// One row per region of the zone, each with the nets that a route
/// statement sends somewhere together with the region. The zone's
/// independent nodes go into the statement of every region that shares
/// their telephone country code; code 0 (an unpublished phone) matches
/// nothing, so such nodes are left to the template's own routes.
class RegionTable {
 public:
  /// The statement words come from settings and are copied.
  explicit RegionTable(const Settings& settings);

  /// Fills the next row and returns its number, or nothing when the table
  /// is full: the region is then refused and so are its nets.
  std::optional<int> addRegion(std::string_view numberText, std::string_view nameText,
                               float countryCode, const IndependentNodeTable& nodes);
  /// Appends a net to the current row (row 0 before the first region).
  /// A region whose statement, without its via, would be longer than a
  /// text may be stops the run with error 15.
  void appendNet(std::string_view netText);
  /// The lowest row 1..RegionCapacity holding that key; an empty row holds
  /// region 0.
  std::optional<int> findRegion(RegionKey key) const;
  void markRouted(int r) { rows_[static_cast<std::size_t>(r)].routed = true; }
  std::vector<RegionKey> unroutedRegions() const;

  int regionCount() const { return regionCount_; }
  int refusedRegions() const { return refusedRegions_; }
  const Region& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  /// Filled: holds a region that has not been routed yet.
  bool isFilled(int r) const;
  /// Whether an independent node goes into the statement of a region with
  /// that country code.
  static bool sharesCountryCode(const IndependentNode& node, float regionCountryCode) {
    return regionCountryCode != 0 && node.countryCode == regionCountryCode;
  }

 private:
  void growStatement(int r, std::size_t length);

  std::size_t verbLength_;
  std::size_t zoneLength_;
  std::size_t allMaskLength_;
  std::array<Region, RegionCapacity + 1> rows_{};
  // Each row's statement length as text, without the via: its verb, a
  // blank, and its targets separated by blanks.
  std::array<std::size_t, RegionCapacity + 1> statementLengths_{};
  int regionCount_ = 0;
  int refusedRegions_ = 0;
};

}  // namespace netloom

#endif  // NETLOOM_TABLES_REGION_TABLE_H_
