#ifndef NETLOOM_TABLES_NODE_LISTING_H_
#define NETLOOM_TABLES_NODE_LISTING_H_

#include <string_view>

namespace netloom {

/// How a nodelist lists a node: the keyword of its line, or not at all.
/// Read by the whole-list pass, judged by the --check findings.
enum class NodeListing { Absent, Zone, Region, Host, Hub, Pvt, Hold, Down, Ordinary };

/// The keyword as the list writes it; "" for an ordinary node or none.
constexpr std::string_view listingKeyword(NodeListing listing) {
  switch (listing) {
    case NodeListing::Zone:
      return "Zone";
    case NodeListing::Region:
      return "Region";
    case NodeListing::Host:
      return "Host";
    case NodeListing::Hub:
      return "Hub";
    case NodeListing::Pvt:
      return "Pvt";
    case NodeListing::Hold:
      return "Hold";
    case NodeListing::Down:
      return "Down";
    case NodeListing::Absent:
    case NodeListing::Ordinary:
      break;
  }
  return "";
}

}  // namespace netloom

#endif  // NETLOOM_TABLES_NODE_LISTING_H_
