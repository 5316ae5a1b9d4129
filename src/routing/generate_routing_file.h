#ifndef NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_
#define NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_

#include <string>

#include "base/settings.h"
#include "console/console.h"
#include "files/abortable_input.h"
#include "files/output_file.h"
#include "platform/platform.h"
#include "routing/check_findings.h"
#include "tables/region_table.h"

namespace netloom {

/// Copies the template (settings.templateFileName) into the routing file between the header
/// and the footer, inserting a route statement after each directive that
/// routes a region, then shows "NETLOOM done." and ends the run. The
/// routing file may not be the nodelist that was read. With findings (a
/// --check run) their rows are shown before "NETLOOM done.", and the exit
/// status is 3 when there is a finding.
[[noreturn]] void generateRoutingFile(const Settings& settings, RegionTable& regions,
                                      const IndependentNodeTable& nodes,
                                      const std::string& nodelistFileName,
                                      const FileIdentity& nodelistIdentity, AbortableInput& input,
                                      OutputFile& output, Clock& clock, Console& console,
                                      CheckFindings* findings);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_GENERATE_ROUTING_FILE_H_
