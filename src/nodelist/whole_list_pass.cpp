/*
 * Reads a nodelist once from start to end and gets two answers from it: the CRC of its content,
 * and how each address asked for is listed. A watcher on the reader sums the bytes while NetWalk
 * follows the zone and net of the lines. NetWalk also steers the reading, since outside the wanted
 * nets only lines that start a new one are fetched.
 */
#include "nodelist/whole_list_pass.h"

#include <algorithm>
#include <string_view>

namespace netloom {

namespace {

const LineStarts NetStarts{"Zone,", "Region,", "Host,"};

struct KeywordListing {
  std::string_view keyword;
  NodeListing listing;
};
constexpr KeywordListing Keywords[] = {
    {"", NodeListing::Ordinary}, {"Zone", NodeListing::Zone}, {"Region", NodeListing::Region},
    {"Host", NodeListing::Host}, {"Hub", NodeListing::Hub},   {"Pvt", NodeListing::Pvt},
    {"Hold", NodeListing::Hold}, {"Down", NodeListing::Down},
};

/// The number the field from `at` on begins with; false without one.
bool fieldNumber(std::string_view line, std::size_t at, unsigned& number) {
  // Stopping once value passes 65535 keeps a long run of digits from overflowing: 655360 ends at
  // 65536 after five digits and is refused. number is written even then, so the result has to be
  // checked first.
  unsigned long value = 0;
  std::size_t start = at;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9' && value <= 65535) {
    value = value * 10 + static_cast<unsigned long>(line[at++] - '0');
  }
  number = static_cast<unsigned>(value);
  return at > start && value <= 65535;
}

/// Where the pass stands: the zone and net of the lines being read.
class NetWalk {
 public:
  // Both vectors are held by reference and share one index, so they must outlive the walk and be
  // of equal size.
  NetWalk(const std::vector<FtnAddress>& nodes, std::vector<NodeListing>& listings)
      : nodes_(nodes), listings_(listings) {}

  bool netWanted() const { return netWanted_; }

  void take(std::string_view line) {
    std::size_t comma = line.find(',');
    if (line.empty() || line[0] == ';' || comma == std::string_view::npos) return;
    unsigned number;
    if (!fieldNumber(line, comma + 1, number)) return;
    std::string_view keyword = line.substr(0, comma);
    const KeywordListing* known = std::find_if(std::begin(Keywords), std::end(Keywords),
                                               [&](auto& k) { return k.keyword == keyword; });
    NodeListing listing = known == std::end(Keywords) ? NodeListing::Ordinary : known->listing;
    // zone_ has to be set before the search below, which compares it. A Zone line sets the net as
    // well: Zone,2 stands for 2:2/0, and a later Host,240 for 2:240/0.
    if (listing == NodeListing::Zone) zone_ = number;
    if (listing == NodeListing::Zone || listing == NodeListing::Region ||
        listing == NodeListing::Host) {
      net_ = number;
      netWanted_ = std::any_of(nodes_.begin(), nodes_.end(), [this](const FtnAddress& a) {
        return a.zone == zone_ && a.net == net_;
      });
      number = 0;
    }
    if (!netWanted_) return;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const FtnAddress& node = nodes_[i];
      // The first listing found stays. The loop runs on after a match, so an address asked for
      // twice is filled in at both places.
      if (listings_[i] == NodeListing::Absent && node.zone == zone_ && node.net == net_ &&
          node.node == number) {
        listings_[i] = listing;
      }
    }
  }

 private:
  const std::vector<FtnAddress>& nodes_;
  std::vector<NodeListing>& listings_;
  unsigned zone_ = 0, net_ = 0;
  bool netWanted_ = false;
};

}  // namespace

WholeListReading readWholeList(AbortableInput& input, const std::string& path,
                               const std::vector<FtnAddress>& nodes) {
  constexpr InputFile Nodelist = InputFile::Nodelist;
  WholeListReading reading{{}, std::vector<NodeListing>(nodes.size(), NodeListing::Absent)};
  InputFiles& files = input.files();
  files.openForInput(Nodelist, path, InputFiles::NameCase::Exact);
  ListCrcWatcher crc;
  NetWalk walk(nodes, reading.listings);
  if (!input.atEndOfFile(Nodelist)) {
    std::string_view first = input.readLineOrAbort(Nodelist);
    reading.crc.stated = statedCrc(first);
    // A list without a header begins with its Zone line.
    walk.take(first);
    // Attached only now, because the CRC starts behind the first line.
    files.watchData(Nodelist, &crc);
  }
  while (!input.atEndOfFile(Nodelist)) {
    // Outside the nets asked for, only the lines that begin a net count.
    walk.take(walk.netWanted() ? input.readLineOrAbort(Nodelist)
                               : input.readLineStartingWithOrAbort(Nodelist, NetStarts));
  }
  // The sum is complete only once the loop has reached the end of the file.
  reading.crc.computed = crc.value();
  files.closeFile(Nodelist);
  return reading;
}

}  // namespace netloom
