#ifndef NETLOOM_ROUTING_CHECK_REPORT_H_
#define NETLOOM_ROUTING_CHECK_REPORT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "console/console.h"
#include "routing/route_directive.h"
#include "routing/route_statement.h"
#include "tables/node_listing.h"
#include "tables/region_table.h"
#include "text/ftn_address.h"

namespace netloom {

/// A problem makes the routing file wrong; a note is for the sysop to know.
enum class FindingKind { Problem, Note };

/// One finding of a --check run: one console entry, one line of the
/// findings file.
struct Finding {
  FindingKind kind = FindingKind::Note;
  std::string key;             // fixed for the finding's type: "via-down"
  std::string region;          // the region or regions it is about, blank-separated
  std::string address;         // the address or addresses, blank-separated
  std::string words;           // what it says, after "Problem: " or "Note: "
  bool shownAsReport = false;  // its words are a report row of their own
};

/// The via of a route statement written, as the whole-list pass needs it.
struct ViaUse {
  std::string region;  // its number
  std::string viaText;
  std::optional<FtnAddress> address;  // none: not an address
};

/// What a --check run finds, gathered phase by phase: the template pass
/// hands it every template line and statement, the whole-list pass how the
/// list lists the vias and its CRC; finish adds what only the whole run
/// tells (regions and independent nodes routed not once).
class CheckReport {
 public:
  /// settings must outlive the report.
  explicit CheckReport(const Settings& settings) : settings_(settings) {}

  /// A template line that is neither a directive nor a comment: a statement
  /// of the template's own, which may cover the whole zone (a catch-all).
  void templateLine(std::string_view line);
  /// A directive, before it routes anything.
  void directive(const RegionTable& regions, const RouteDirective& directive,
                 std::string_view line);
  /// The statement written for the region of that table row, in its
  /// parts: with all targets in one statement, more than one part is a
  /// split one; a part with a line past the line limit holds one target.
  void statementWritten(int row, const RouteDirective& directive,
                        const std::vector<StatementPart>& parts, bool onePerTarget = false);

  const std::vector<ViaUse>& vias() const { return vias_; }
  /// The vias that are addresses, in order, for the whole-list pass.
  std::vector<FtnAddress> viaAddresses() const;
  /// How the list lists them, in the order of viaAddresses.
  void viasListed(const std::vector<NodeListing>& listings);
  /// The CRC the list's first line states (none when it states none) and
  /// the one its content gives.
  void nodelistCrc(std::optional<unsigned> stated, unsigned computed);
  void add(Finding finding) { findings_.push_back(std::move(finding)); }
  /// The findings about regions and independent nodes routed not once.
  void finish(const RegionTable& regions, const IndependentNodeTable& nodes);

  bool hasCatchAll() const { return catchAll_; }
  /// Problems first, then notes, each in the order found.
  std::vector<Finding> findings() const;
  /// The rows to show before the findings: the CRC's, matched or not.
  const std::vector<std::string>& reports() const { return reports_; }
  int count(FindingKind kind) const;
  /// "2 problems, 3 notes", "No problems, no notes".
  std::string countText() const;
  /// "Problem: ..." or "Note: ...", unwrapped; for a finding shown as a
  /// report row, its words alone.
  static std::string consoleText(const Finding& finding);
  /// kind, key, region, address and words, separated by TABs (a TAB, CR or
  /// LF in a field becomes a blank).
  static std::string fileLine(const Finding& finding);

 private:
  const Settings& settings_;
  std::vector<Finding> findings_;
  std::vector<std::string> reports_;
  std::vector<ViaUse> vias_;
  std::vector<int> routedRows_;
  std::vector<std::string> splitRegions_;
  bool catchAll_ = false;
  bool onePerTarget_ = false;  // the statements' layout has one target each
};

/// Shows the report rows, each finding (wrapped at blanks within 80
/// columns) and the row that counts them.
void showCheckReport(Console& console, const CheckReport& report);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_CHECK_REPORT_H_
