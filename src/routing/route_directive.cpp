#include "routing/route_directive.h"

#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

std::optional<RouteDirective> parseRouteDirective(std::string_view line) {
  if (!line.starts_with("; R")) return std::nullopt;
  int regionEnd = findText(line, " ", 4);
  if (regionEnd == 0) return std::nullopt;
  RouteDirective directive;
  directive.regionText.assign(midText(line, 4, regionEnd - 4));
  directive.regionNumber = leadingNumber(directive.regionText);
  int viaEnd = findText(line, " ", regionEnd + 1);
  directive.viaText.assign(viaEnd == 0 ? textFrom(line, regionEnd + 1)
                                       : midText(line, regionEnd + 1, viaEnd - regionEnd - 1));
  return directive;
}

std::string substituteRegionName(std::string_view line, std::string_view name) {
  // The upper-cased copy has the same length, so positions carry over.
  int p = findText(upperCase(line), "%NAME%", 1);
  if (p == 0) return std::string(line);
  std::string result(leftPart(line, p - 1));
  appendText(result, name);
  appendText(result, textFrom(line, p + 6));
  return result;
}

}  // namespace netloom
