#ifndef NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_
#define NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_

#include <string>

#include "files/abortable_input.h"
#include "platform/platform.h"
#include "files/output_file.h"
#include "tables/region_table.h"
#include "console/console.h"
#include "base/settings.h"

namespace netloom {

/// Copies the template netloom.cfg into the routing file between the header
/// and the footer, inserting a route statement after each directive that
/// routes a region, then shows "NETLOOM done." and ends the run.
[[noreturn]] void generateRoutingFile(const Settings& settings, RegionTable& regions,
                                      const std::string& nodelistFileName, AbortableInput& input,
                                      OutputFile& output, Clock& clock, Console& console);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_
