/*
 * Turns a region into a list of targets and then into lines of the routing file. regionStatement
 * builds the statement as data; StatementWriter, set up once from the settings, lays it out
 * through a StatementLayout and shares the targets out over several parts when a line grows too
 * long.
 */
#include "routing/route_statement.h"

#include <algorithm>
#include <span>

#include "text/number_text.h"

namespace netloom {

RouteStatement regionStatement(const Settings& settings, const Region& region,
                               const IndependentNodeTable& nodes, std::string_view via) {
  const std::string& zone = settings.zoneText;
  const std::string& all = settings.allMaskText;
  const std::string& points = settings.pointsMask;
  RouteStatement statement{settings.routeVerb, std::string(via), {}};
  std::vector<std::string>& targets = statement.targets;
  for (int i = 1; i <= nodes.independentNodeCount(); ++i) {
    // The node table is not divided by region, so the country code decides which nodes belong
    // here; they are addressed zone:zone/node, as in 2:2/3.
    if (!RegionTable::sharesCountryCode(nodes.row(i), region.countryCode)) continue;
    targets.push_back(zone + ":" + zone + "/" + bareNumberText(nodes.row(i).nodeNumber) + points);
  }
  targets.push_back(zone + ":" + region.numberText + "/" + all + points);
  for (const std::string& net : region.nets) {
    targets.push_back(zone + ":" + net + "/" + all + points);
  }
  return statement;
}

StatementWriter::StatementWriter(const Settings& settings)
    : lineLimit_(settings.lineLimit), aka_(settings.akaText) {
  // Without a format layout_ stays empty and write() builds one from each statement's verb.
  if (settings.statementFormat.empty()) return;
  std::string problem;
  layout_ = StatementLayout::parse(settings.statementFormat, problem);
}

bool StatementWriter::passesLimit(const std::string& line) const {
  // A limit below 1 means none; a line exactly as long as the limit does not pass it.
  return lineLimit_ >= 1 && static_cast<float>(line.size()) > lineLimit_;
}

std::vector<StatementPart> StatementWriter::write(const RouteStatement& statement) const {
  const StatementLayout layout = layout_ ? *layout_ : StatementLayout::forVerb(statement.verb);
  std::span<const std::string> targets = statement.targets;
  auto part = [&](std::size_t first, std::size_t count) {
    std::span<const std::string> some = targets.subspan(first, count);
    return StatementPart{{some.begin(), some.end()}, layout.lines(statement.via, some, aka_)};
  };
  std::vector<StatementPart> parts;
  if (layout.onePerTarget()) {
    for (std::size_t i = 0; i < targets.size(); ++i) parts.push_back(part(i, 1));
    return parts;
  }
  auto fits = [&](const StatementPart& p) {
    return std::none_of(p.lines.begin(), p.lines.end(),
                        [&](const std::string& line) { return passesLimit(line); });
  };
  StatementPart whole = part(0, targets.size());
  if (fits(whole)) return {whole};
  // As many targets to a part as fit, at least one.
  std::size_t first = 0;
  while (first < targets.size()) {
    // One target is taken unchecked, so first moves on each round even when that target alone is
    // too long.
    std::size_t count = 1;
    StatementPart fitting = part(first, 1);
    while (first + count < targets.size()) {
      StatementPart longer = part(first, count + 1);
      // A further target only lengthens lines, so the first failure ends the part: with a limit of
      // 33, a line of 31 characters stays and one of 39 does not.
      if (!fits(longer)) break;
      fitting = std::move(longer);
      ++count;
    }
    parts.push_back(std::move(fitting));
    first += count;
  }
  return parts;
}

}  // namespace netloom
