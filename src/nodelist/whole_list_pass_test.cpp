/*
 * Runs readWholeList over an in-memory nodelist and checks how it lists the nodes asked for and
 * which CRCs it reports, stated and computed. Fixture stores the bytes in the fake file system,
 * parses the address texts and makes the call, so a test supplies only text and, where it matters,
 * a read size. The expected CRC is worked out from the same Content lines, so it follows when a
 * line is added or changed.
 */
#include "nodelist/whole_list_pass.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "console/console.h"
#include "platform/fake/fake_platform.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

// Order matters: a node line belongs to the Zone, Region or Host line above it, so ",2" under Zone
// 1 is 1:1/2. Node 5555 stands in nets 280 and 281 with different listings, and node 9 stands
// twice in one net, where the first line counts.
const std::vector<std::string> Content = {
    "Zone,1,North_America,Town,Sysop,1-555-1000,9600,CM",
    ",2,Independent,Town,Sysop,1-555-1002,9600,CM",
    ";",
    "Region,10,Calif,Town,Sysop,1-555-1010,9600,CM",
    ";E ,132,Commented_Out,Town,Sysop,1-555-1132,9600,CM",
    "Host,102,Net_102,Town,Sysop,1-555-1102,9600,CM",
    "Hub,100,Hub,Town,Sysop,1-555-1100,9600,CM",
    ",5,Node,Town,Sysop,1-555-1105,9600,CM",
    "Zone,2,Europe,Town,Sysop,31-555-2000,9600,CM",
    ";",
    "Region,28,Netherlands,Town,Sysop,31-555-2028,9600,CM",
    ",1,Region_Node,Town,Sysop,31-555-2281,9600,CM",
    "Host,280,Net_280,Town,Sysop,31-555-2280,9600,CM",
    "Down,5555,Gone,Town,Sysop,31-555-5555,9600,CM",
    "Hold,7,Held,Town,Sysop,31-555-2287,9600,CM",
    "Pvt,8,Private,Town,Sysop,-Unpublished-,9600,CM",
    ",9,Twice,Town,Sysop,31-555-2289,9600,CM",
    "Down,9,Twice_Down,Town,Sysop,31-555-2289,9600,CM",
    "Host,281,Net_281,Town,Sysop,31-555-2281,9600,CM",
    ",5555,Same_Node_Other_Net,Town,Sysop,31-555-5555,9600,CM",
};

// Members are initialized in declaration order: console and files are built on fake, and input on
// all three, so fake must stay first and input last.
struct Fixture {
  FakePlatform fake;
  Console console{fake.terminal};
  InputFiles files{fake.fileSystem, 64};
  AbortableInput input{files, fake.fileSystem, fake.keyboard, console};

  WholeListReading read(const std::string& bytes, const std::vector<std::string>& texts,
                        std::size_t readSize = 1 << 16) {
    // Replaces the whole entry, so a second read through one fixture sees only its own bytes.
    fake.fileSystem.files["NODELIST.362"] = {bytes};
    fake.fileSystem.readSize = readSize;
    std::vector<FtnAddress> nodes;
    for (const std::string& text : texts) nodes.push_back(*parseFtnAddress(text));
    return readWholeList(input, "NODELIST.362", nodes);
  }
};

// The absent cases cover a commented-out line, a node of the zone's own net asked for in another
// net, a net not in the list, and a known net and node under the wrong zone.
TEST(WholeListPass, ListingOfNodesInEveryZone) {
  struct Case {
    std::string address;
    NodeListing listing;
  } cases[] = {
      {"1:1/0", NodeListing::Zone},
      {"1:1/2", NodeListing::Ordinary},
      {"1:10/0", NodeListing::Region},
      {"1:102/0", NodeListing::Host},
      {"1:102/100", NodeListing::Hub},
      {"1:102/5", NodeListing::Ordinary},
      {"1:10/132", NodeListing::Absent},
      {"1:102/2", NodeListing::Absent},
      {"2:2/0", NodeListing::Zone},
      {"2:28/0", NodeListing::Region},
      {"2:28/1", NodeListing::Ordinary},
      {"2:280/0", NodeListing::Host},
      {"2:280/5555", NodeListing::Down},
      {"2:280/7", NodeListing::Hold},
      {"2:280/8.1@fidonet", NodeListing::Pvt},
      {"2:280/9", NodeListing::Ordinary},
      {"2:281/5555", NodeListing::Ordinary},
      {"2:282/0", NodeListing::Absent},
      {"3:280/5555", NodeListing::Absent},
      {"1:280/5555", NodeListing::Absent},
  };
  std::vector<std::string> texts;
  for (const Case& c : cases) texts.push_back(c.address);
  // The computed CRC must equal that of Content alone, so neither the header line nor the closing
  // 1Ah byte may enter it.
  std::string list = ";A Test list : 123\r\n" + testing::crlf(Content) + "\x1A";
  // One byte per read parts every CR from its LF, 7 bytes cut lines at shifting places, and 4096
  // exceeds the length of the whole list.
  for (std::size_t readSize : {1u, 7u, 4096u}) {
    Fixture fixture;
    WholeListReading reading = fixture.read(list, texts, readSize);
    // An assertion that ends the test, since the loop below indexes listings by the size of texts.
    ASSERT_EQ(reading.listings.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(reading.listings[i], cases[i].listing) << texts[i] << " read size " << readSize;
    }
    EXPECT_EQ(reading.crc.stated, 123u);
    EXPECT_EQ(reading.crc.computed, listContentCrc(Content));
  }
}

TEST(WholeListPass, CrcWithoutNodesAndOfAListWithoutLines) {
  Fixture fixture;
  // With no nodes to look up, the pass must still read every line for the CRC.
  WholeListReading reading = fixture.read(";A no CRC\r\n" + testing::crlf(Content), {});
  EXPECT_EQ(reading.crc.stated, std::nullopt);
  EXPECT_EQ(reading.crc.computed, listContentCrc(Content));
  reading = fixture.read("", {"2:280/0"});
  EXPECT_EQ(reading.crc.computed, 0);
  EXPECT_EQ(reading.listings, std::vector<NodeListing>{NodeListing::Absent});
}

// The first line is a Zone line here and must be taken as content: 1:1/0 is found only if it isn't
// swallowed as a header.
TEST(WholeListPass, ListWithoutAHeaderLine) {
  Fixture fixture;
  WholeListReading reading = fixture.read(testing::crlf(Content), {"1:1/0", "1:1/2"});
  EXPECT_EQ(reading.listings, (std::vector<NodeListing>{NodeListing::Zone, NodeListing::Ordinary}));
  EXPECT_EQ(reading.crc.stated, std::nullopt);
}

TEST(WholeListPass, EscStopsIt) {
  Fixture fixture;
  fixture.fake.keyboard.keys.push_back(Key::Esc);
  try {
    fixture.read(";A x\r\n" + testing::crlf(Content), {"2:280/0"});
    // Reached only if the read returned instead of throwing RunEnd.
    ADD_FAILURE() << "the run went on";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exitStatus, 1);
  }
  EXPECT_NE(fixture.fake.terminal.output.find("Aborted"), std::string::npos);
}

}  // namespace
}  // namespace netloom
