#ifndef NETLOOM_ROUTING_ROUTE_STATEMENT_H_
#define NETLOOM_ROUTING_ROUTE_STATEMENT_H_

#include <optional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "routing/statement_layout.h"
#include "tables/region_table.h"

namespace netloom {

/// A statement of the routing file: mail for the targets goes via one
/// address. Held as data until it is written, so every layout and the line
/// limit work on the targets, never on text.
struct RouteStatement {
  std::string verb;
  std::string via;
  std::vector<std::string> targets;
};

/// The statement that routes a region via an address: first the zone's
/// independent nodes that share the region's country code, then the
/// region's own number and its nets, each net and the region with the
/// all-mask, and every target with the points mask behind it.
RouteStatement regionStatement(const Settings& settings, const Region& region,
                               const IndependentNodeTable& nodes, std::string_view via);

/// A statement's layout written once: for some of its targets, as lines.
struct StatementPart {
  std::vector<std::string> targets;
  std::vector<std::string> lines;
};

/// How statements are written: the layout of --statement (or the verb's
/// own), the line limit of /L and the address for %AKA%.
class StatementWriter {
 public:
  /// settings.statementFormat must be a valid format (checked when the
  /// command line is read).
  explicit StatementWriter(const Settings& settings);

  bool onePerTarget() const { return layout_ && layout_->onePerTarget(); }

  /// The statement as written: one or more parts. With all targets in one statement a part holds as
  /// many targets as fit in the line limit, at least one, and there is more than one part only when
  /// the whole statement passes the limit. One per target gives a part per target.
  std::vector<StatementPart> write(const RouteStatement& statement) const;
  /// Whether a line passes the line limit (never without one).
  bool passesLimit(const std::string& line) const;

 private:
  std::optional<StatementLayout> layout_;  // none: the statement's verb's own
  float lineLimit_;
  std::string aka_;
};

}  // namespace netloom

#endif  // NETLOOM_ROUTING_ROUTE_STATEMENT_H_
