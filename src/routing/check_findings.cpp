/*
 * Adds the findings that need the full list of routed rows: first the regions without a directive,
 * then the independent nodes, each compared by country code with the rows in routedRows_. So
 * statementWritten() must have been called for every statement before finish().
 */
#include "routing/check_findings.h"

#include "text/number_text.h"

namespace netloom {

void CheckFindings::finish(const Settings& settings, const RegionTable& regions,
                           const IndependentNodeTable& nodes) {
  for (RegionKey key : regions.unroutedRegions()) {
    addFinding("Region " + key.text() + " is routed by no directive");
  }
  const std::string& zone = settings.zoneText;
  for (int i = 1; i <= nodes.independentNodeCount(); ++i) {
    const IndependentNode& node = nodes.row(i);
    std::string regionsText;
    int statements = 0;
    // A row recorded twice counts as two statements.
    for (int row : routedRows_) {
      if (!RegionTable::sharesCountryCode(node, regions.row(row).countryCode)) continue;
      ++statements;
      regionsText += " R" + regions.row(row).key.text();
    }
    std::string address = zone + ":" + zone + "/" + bareNumberText(node.nodeNumber);
    if (statements == 0) {
      addFinding("Independent node " + address + " is in no route statement");
    } else if (statements > 1) {
      addFinding("Independent node " + address + " is in " + std::to_string(statements) +
                 " route statements:" + regionsText);
    }
  }
}

}  // namespace netloom
