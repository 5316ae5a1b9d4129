#ifndef NETLOOM_NODELIST_SCAN_ZONE_H_
#define NETLOOM_NODELIST_SCAN_ZONE_H_

#include "base/settings.h"
#include "console/console.h"
#include "files/abortable_input.h"
#include "tables/zone_tables.h"

namespace netloom {

/// Reads the open nodelist to the end of the chosen zone: finds the zone
/// line, collects its independent nodes and its regions and nets, and
/// closes the file. Ends the run with "not found!" or "unexpected end of
/// nodelist!".
ZoneTables scanZone(const Settings& settings, AbortableInput& input, Console& console);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_SCAN_ZONE_H_
