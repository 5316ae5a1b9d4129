#ifndef NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_
#define NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_

#include <string>
#include <vector>

#include "base/settings.h"
#include "console/console.h"
#include "files/abortable_input.h"
#include "files/output_file.h"
#include "platform/platform.h"
#include "routing/check_report.h"
#include "tables/zone_tables.h"

namespace netloom {

/// What the template pass reads, writes and reports on.
struct RoutingIo {
  AbortableInput& input;
  OutputFile& output;
  Clock& clock;
  Console& console;
};

/// The nodelist the routing file is made from.
struct NodelistSource {
  std::string fileName;   // as the header names it
  FileIdentity identity;  // which the routing file may not replace
};

/// What the template pass did.
struct RoutingSummary {
  int statementsWritten = 0;
  std::vector<RegionKey> unroutedRegions;
};

/// Copies the template (settings.templateFileName) into the routing file between the header
/// and the footer, writing a route statement after each directive that
/// routes a region of the zone, and marks those regions routed. The routing
/// file may not be the nodelist that was read. With a report (a --check
/// run) every template line and statement goes to it as well.
RoutingSummary generateRoutingFile(const Settings& settings, ZoneTables& zone,
                                   const NodelistSource& nodelist, RoutingIo io,
                                   CheckReport* report);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_
