// Writes a deterministic FTS-0005 nodelist in the shape of a weekly world
// list at its historic peak: six zones, about 40 regions, about 1,500 nets
// and 35,000 node lines at scale 1. A larger scale multiplies the node lines
// of every net, so the tables stay the same size and only the file grows.
//
// Usage: generate_nodelist SCALE OUTPUT [TEMPLATE]
// TEMPLATE, when given, receives a NETLOOM.CFG that routes every region of
// the last zone. The last zone's number is printed on standard output.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// These counts fix the size of the list: the regions add up to 40, and main divides the totals by
// whole numbers to spread nets and node lines evenly.
constexpr int Zones = 6;
constexpr int RegionsPerZone[Zones] = {10, 12, 5, 5, 4, 4};
constexpr int NetsTotal = 1500;
constexpr int NodeLinesTotal = 35000;

// Collects lines in memory and writes them in large pieces. The file is complete only once the
// destructor has run, since the last piece and the end mark are written there.
class Writer {
 public:
  explicit Writer(const char* path) : out_(path, std::ios::binary) { buffer_.reserve(1 << 20); }
  ~Writer() {
    // Ctrl-Z ends the data, so it must come after the last line. The stream member is still open
    // here, as members are destroyed after this body.
    buffer_ += '\x1A';
    flush();
  }
  void line(const std::string& text) {
    buffer_ += text;
    buffer_ += "\r\n";
    // Tested after a whole line is in, so the buffer may pass 1 MiB by part of a line.
    if (buffer_.size() > (1 << 20)) flush();
  }
  bool ok() const { return static_cast<bool>(out_); }

 private:
  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
  std::ofstream out_;
  std::string buffer_;
};

// One generator with a fixed seed serves every draw. Adding, removing or reordering a pick changes
// all the text generated after it.
std::mt19937 random(20261222);

int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

std::string word(int minLength, int maxLength) {
  static const char* syllables[] = {"ka",  "ro",  "mi",  "ten", "sa",  "lo", "vin",
                                    "dra", "bel", "nor", "tu",  "gar", "es", "pol",
                                    "ri",  "an",  "ste", "mo",  "fi",  "ux"};
  std::string w;
  // The length is a minimum: whole syllables of two or three letters are added until it is
  // reached, so a word can be up to two letters longer.
  int length = pick(minLength, maxLength);
  while (static_cast<int>(w.size()) < length) w += syllables[pick(0, 19)];
  w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string phone(int country) {
  return std::to_string(country) + "-" + std::to_string(pick(10, 999)) + "-" +
         std::to_string(pick(100, 999)) + "-" + std::to_string(pick(1000, 9999));
}

// An empty keyword gives a line that begins with a comma, an ordinary node. About one entry in 21
// has no phone number, and then phone() draws nothing.
std::string entry(const std::string& keyword, int number, int country) {
  static const char* speeds[] = {"9600", "14400", "28800", "33600"};
  static const char* flags[] = {",CM,XA,V32B,V42B", ",XA,V34", ",CM,XW,V32T,ZYX", ",MO,XA"};
  std::string phoneText = pick(0, 20) == 0 ? "-Unpublished-" : phone(country);
  return keyword + "," + std::to_string(number) + "," + word(8, 20) + "_" + word(3, 9) + "," +
         word(5, 14) + "," + word(3, 8) + "_" + word(4, 10) + "," + phoneText + "," +
         speeds[pick(0, 3)] + flags[pick(0, 3)];
}

// Out of 100 draws, 80 give a plain node, 6 Hub, 7 Pvt, 3 Hold and 4 Down.
std::string nodeKeyword() {
  int r = pick(0, 99);
  if (r < 80) return "";
  if (r < 86) return "Hub";
  if (r < 93) return "Pvt";
  if (r < 96) return "Hold";
  return "Down";
}

void commentBlock(Writer& out, const char* kind, int lines) {
  for (int i = 0; i < lines; ++i)
    out.line(std::string(";") + kind + " " + word(20, 60) + " " + word(10, 50));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SCALE OUTPUT [TEMPLATE]\n", argv[0]);
    return 2;
  }
  int scale = std::atoi(argv[1]);
  // atoi gives 0 for text that is no number, so such a scale counts as 1.
  if (scale < 1) scale = 1;
  Writer out(argv[2]);
  if (!out.ok()) return 1;

  int regionsTotal = 0;
  for (int count : RegionsPerZone) regionsTotal += count;
  // Whole division rounds down: 1500 / 40 gives 37 nets per region, and 35000 / 1500 gives 23 node
  // lines per net, so 40 * 37 * 23 = 34,040 at scale 1.
  const int netsPerRegion = NetsTotal / regionsTotal;
  const int nodesPerNet = NodeLinesTotal / NetsTotal;
  std::vector<int> lastZoneRegions;

  out.line(";A FidoNet Nodelist for Friday, December 17, 2027 -- Day number 351 : 12345");
  commentBlock(out, "A", 12);
  commentBlock(out, "S", 30);
  for (int zone = 1; zone <= Zones; ++zone) {
    out.line(";");
    int zoneCountry = pick(1, 99);
    out.line(entry("Zone", zone, zoneCountry));
    for (int n = 1, count = pick(10, 30); n <= count; ++n) out.line(entry("", n, pick(1, 99)));
    out.line(";");
    commentBlock(out, "S", 5);
    for (int r = 0; r < RegionsPerZone[zone - 1]; ++r) {
      int region = zone * 10 + r;
      int country = pick(1, 99);
      if (zone == Zones) lastZoneRegions.push_back(region);
      out.line(";");
      out.line(entry("Region", region, country));
      for (int n = 1; n <= 5; ++n) out.line(entry("", n, country));
      for (int net = 0; net < netsPerRegion; ++net) {
        out.line(";");
        // With 37 nets per region the last two digits stay below 100: region 60 has hosts 6000 to
        // 6036.
        out.line(entry("Host", region * 100 + net, country));
        if (net % 7 == 0) commentBlock(out, "S", 2);
        for (int n = 1; n <= nodesPerNet * scale; ++n) out.line(entry(nodeKeyword(), n, country));
      }
    }
  }

  // Net region * 100 is the first host written for its region, so each address names a net in the
  // list: region 60 gives "; R60 6:6000/0 %NAME%".
  if (argc > 3) {
    std::ofstream templateFile(argv[3], std::ios::binary);
    templateFile << "; Routing for zone " << Zones << "\r\n\r\n";
    for (int region : lastZoneRegions)
      templateFile << "; R" << region << " " << Zones << ":" << region * 100 << "/0 %NAME%\r\n";
  }
  std::printf("%d\n", Zones);
  return 0;
}
