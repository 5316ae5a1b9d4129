#ifndef NETLOOM_NODELIST_WHOLE_LIST_PASS_H_
#define NETLOOM_NODELIST_WHOLE_LIST_PASS_H_

#include <string>
#include <vector>

#include "files/abortable_input.h"
#include "nodelist/nodelist_crc.h"
#include "tables/node_listing.h"
#include "text/ftn_address.h"

namespace netloom {

struct WholeListReading {
  NodelistCrc crc;
  std::vector<NodeListing> listings;  // one for each node asked for, in order
};

/// Reads the nodelist at path (the name the directory search delivered)
/// through the nodelist's reader, from its first line to the end of its data, and closes
/// it: its CRC, and how it lists each of the nodes, in any zone (the first
/// line of a node counts; a point's node is looked up). The lines of nets
/// that hold none of the nodes are passed over unread. Esc ends the run.
WholeListReading readWholeList(AbortableInput& input, const std::string& path,
                               const std::vector<FtnAddress>& nodes);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_WHOLE_LIST_PASS_H_
