#ifndef NETLOOM_TABLES_ZONE_TABLES_H_
#define NETLOOM_TABLES_ZONE_TABLES_H_

#include "base/settings.h"
#include "tables/region_table.h"

namespace netloom {

/// What the zone scan finds in the nodelist: the zone's independent nodes
/// and its regions with their nets.
struct ZoneTables {
  explicit ZoneTables(const Settings& settings) : regions(settings) {}
  IndependentNodeTable nodes;
  RegionTable regions;
};

}  // namespace netloom

#endif  // NETLOOM_TABLES_ZONE_TABLES_H_
