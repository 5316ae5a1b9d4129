#ifndef NETLOOM_ROUTING_CHECK_FINDINGS_H_
#define NETLOOM_ROUTING_CHECK_FINDINGS_H_

#include <string>
#include <vector>

#include "base/settings.h"
#include "tables/region_table.h"

namespace netloom {

/// What a --check run found: rows to show, of which some are findings (a
/// directive that routes nothing, a region or independent node routed not
/// once, a split statement) and some only reports (the CRC that matched).
class CheckFindings {
 public:
  void addFinding(std::string row) {
    rows_.push_back(std::move(row));
    ++findings_;
  }
  void addReport(std::string row) { rows_.push_back(std::move(row)); }
  /// A statement was written for the region of that table row.
  void statementWritten(int row) { routedRows_.push_back(row); }
  /// The findings that show once the template pass is over: regions no
  /// directive routed, independent nodes in more than one statement or none.
  void finish(const Settings& settings, const RegionTable& regions,
              const IndependentNodeTable& nodes);

  const std::vector<std::string>& rows() const { return rows_; }
  int findingCount() const { return findings_; }

 private:
  std::vector<std::string> rows_;
  int findings_ = 0;
  std::vector<int> routedRows_;
};

}  // namespace netloom

#endif  // NETLOOM_ROUTING_CHECK_FINDINGS_H_
