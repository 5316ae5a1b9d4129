#ifndef NETLOOM_RUN_CHECK_RUN_H_
#define NETLOOM_RUN_CHECK_RUN_H_

#include <string>

#include "base/settings.h"
#include "console/console.h"
#include "files/abortable_input.h"
#include "nodelist/select_nodelist.h"
#include "platform/platform.h"
#include "routing/check_report.h"
#include "tables/zone_tables.h"

namespace netloom {

/// The end of a --check run, after the template pass: the whole nodelist
/// read once more for its CRC and the lines of the vias, the regions and
/// independent nodes routed not once, the report shown and, with
/// --findings, written to its file. Returns the exit status: 3 when there is a problem, 0
/// otherwise.
int finishCheck(const Settings& settings, const ZoneTables& zone, const ChosenNodelist& nodelist,
                CheckReport& report, AbortableInput& input, FileSystem& fileSystem,
                Console& console);

}  // namespace netloom

#endif  // NETLOOM_RUN_CHECK_RUN_H_
