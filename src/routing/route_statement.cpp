#include "routing/route_statement.h"

#include "routing/split_statement.h"
#include "text/number_text.h"
#include "text/text_ops.h"

namespace netloom {

RouteStatement regionStatement(const Settings& settings, const Region& region,
                               const IndependentNodeTable& nodes, std::string_view via) {
  const std::string& zone = settings.zoneText;
  const std::string& all = settings.allMaskText;
  RouteStatement statement{settings.routeVerb, std::string(via), {}};
  std::vector<std::string>& targets = statement.targets;
  for (int i = 1; i <= nodes.independentNodeCount(); ++i) {
    if (!RegionTable::sharesCountryCode(nodes.row(i), region.countryCode)) continue;
    targets.push_back(zone + ":" + zone + "/" + bareNumberText(nodes.row(i).nodeNumber));
  }
  targets.push_back(zone + ":" + region.numberText + "/" + all);
  for (const std::string& net : region.nets) targets.push_back(zone + ":" + net + "/" + all);
  return statement;
}

std::vector<std::string> statementLines(const RouteStatement& statement, float lineLimit) {
  std::string head = statement.verb;
  appendText(head, " ");
  appendText(head, statement.via);
  std::string whole = head;
  for (const std::string& target : statement.targets) {
    appendText(whole, " ");
    appendText(whole, target);
  }
  if (lineLimit < 1 || static_cast<float>(whole.size()) <= lineLimit) return {whole};
  return splitRouteStatement(head, statement.targets, lineLimit);
}

}  // namespace netloom
