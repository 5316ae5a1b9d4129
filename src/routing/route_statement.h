#ifndef NETLOOM_ROUTING_ROUTE_STATEMENT_H_
#define NETLOOM_ROUTING_ROUTE_STATEMENT_H_

#include <string>
#include <vector>

#include "base/settings.h"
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
/// region's own number and its nets, each with the all-mask.
RouteStatement regionStatement(const Settings& settings, const Region& region,
                               const IndependentNodeTable& nodes, std::string_view via);

/// The lines the statement is written as: the verb, the via and the
/// targets, separated by one blank; beyond the line limit split as
/// splitRouteStatement does.
std::vector<std::string> statementLines(const RouteStatement& statement, float lineLimit);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_ROUTE_STATEMENT_H_
