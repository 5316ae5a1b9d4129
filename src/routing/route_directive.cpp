/*
 * Recognizes a template's routing directives and puts a region's name into a line; both functions
 * work on the text they are given and keep no state.
 */
#include "routing/route_directive.h"

#include "text/text_ops.h"

namespace netloom {

namespace {
constexpr std::string_view DirectiveMark = "; R";
constexpr std::string_view NamePlaceholder = "%NAME%";
}  // namespace

std::optional<RouteDirective> parseRouteDirective(std::string_view line) {
  if (!line.starts_with(DirectiveMark)) return std::nullopt;
  // The search starts behind the mark, whose own blank would otherwise match; "; R24" has no
  // further blank and stays an ordinary line.
  std::size_t regionEnd = line.find(' ', DirectiveMark.size());
  if (regionEnd == std::string_view::npos) return std::nullopt;
  RouteDirective directive;
  directive.regionText.assign(line.substr(DirectiveMark.size(), regionEnd - DirectiveMark.size()));
  directive.region = RegionKey::fromText(directive.regionText);
  std::string_view rest = line.substr(regionEnd + 1);
  directive.viaText.assign(rest.substr(0, rest.find(' ')));
  return directive;
}

std::string substituteRegionName(std::string_view line, std::string_view name) {
  // The upper-cased copy has the same length, so positions carry over.
  std::size_t at = upperCase(line).find(NamePlaceholder);
  if (at == std::string::npos) return std::string(line);
  std::string result(line.substr(0, at));
  appendText(result, name);
  // This tail is not searched again, so a second placeholder, or one inside name, stays.
  appendText(result, line.substr(at + NamePlaceholder.size()));
  return result;
}

}  // namespace netloom
