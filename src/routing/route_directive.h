#ifndef NETLOOM_ROUTING_ROUTE_DIRECTIVE_H_
#define NETLOOM_ROUTING_ROUTE_DIRECTIVE_H_

#include <optional>
#include <string>
#include <string_view>

#include "tables/region_table.h"

namespace netloom {

/// A template line "; R<region> <via> [free text]".
struct RouteDirective {
  std::string regionText;
  RegionKey region;
  std::string viaText;
};

/// The directive a template line holds, or nothing for an ordinary line.
/// Only the blank separates; a TAB does not.
std::optional<RouteDirective> parseRouteDirective(std::string_view line);

/// Replaces the first "%NAME%", in any letter case, by name.
std::string substituteRegionName(std::string_view line, std::string_view name);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_ROUTE_DIRECTIVE_H_
