#ifndef NETLOOM_ROUTING_NEW_TEMPLATE_H_
#define NETLOOM_ROUTING_NEW_TEMPLATE_H_

#include <string>
#include <vector>

#include "base/settings.h"
#include "console/console.h"
#include "files/output_file.h"
#include "tables/zone_tables.h"

namespace netloom {

/// The lines of a starter template for the zone: comments that name the
/// list, the zone and the command line that runs it, one directive per
/// region in the list's order, routing the region via its coordinator
/// ("; R24 2:24/0 %NAME%"), and last, as a comment, the place of the
/// catch-all statement to the uplink.
std::vector<std::string> newTemplateLines(const Settings& settings, const ZoneTables& zone,
                                          const std::string& nodelistFileName);

/// Writes the starter template as the template file (--template). A file
/// of that name that is there already is never replaced (error 58).
void writeNewTemplate(const Settings& settings, const ZoneTables& zone,
                      const std::string& nodelistFileName, OutputFile& output, Console& console);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_NEW_TEMPLATE_H_
