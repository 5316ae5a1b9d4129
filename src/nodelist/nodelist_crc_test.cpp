/*
 * Checks the list CRC in layers: the arithmetic against a bit-by-bit reference, then content given
 * as lines, the number on the first line, and fake files read through nodelistCrc in pieces of
 * several sizes. The choice between the table and carry-less paths is one setting for the whole
 * process, so the first test, which changes it, ends by handing it back to what the processor can
 * do.
 */
#include "nodelist/nodelist_crc.h"

#include <gtest/gtest.h>

#include <random>

#include "nodelist/crc16_paths.h"
#include "platform/fake/fake_platform.h"
#include "testing/reference_crc.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

TEST(NodelistCrc, BothMethodsAgainstBitByBit) {
  using Method = std::uint16_t (*)(std::uint16_t, std::string_view);
  struct Path {
    const char* name;
    Method method;
  };
  std::vector<Path> paths{{"tables", crc16Table}};
  // This overrides NETLOOM_CRC, so the carry-less path is tested wherever the processor has it. It
  // joins the list only behind crcMultiplies(), because its instructions would fault elsewhere.
  forceCrcTables(false);
  if (crcMultiplies()) paths.push_back({"carry-less", crc16Clmul});
  paths.push_back({"crc16 as chosen", crc16});
  std::mt19937 random(7);
  std::string bytes(700, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (const Path& path : paths) {
    EXPECT_EQ(path.method(0, "123456789"), 0x31C3) << path.name;  // the XMODEM check value
    // Every length around the 16- and 64-byte steps, and continued from a
    // split anywhere (a CRC to go on from in the first block).
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
      // The start moves through offsets 0 to 4, so blocks begin at uneven addresses too: length 13
      // gives the 10 bytes from offset 3.
      std::string_view data(bytes.data() + length % 5, length - length % 5);
      ASSERT_EQ(path.method(0, data), testing::bitwiseCrc16(data))
          << path.name << " length " << length;
      for (std::size_t split : {length / 3, length * 7 / 11}) {
        // Splits are worked out from length, but data is up to 4 bytes shorter: at length 4 it is
        // empty and both splits, 1 and 2, lie past its end, where substr would throw.
        if (split > data.size()) continue;
        ASSERT_EQ(path.method(path.method(0, data.substr(0, split)), data.substr(split)),
                  testing::bitwiseCrc16(data))
            << path.name << " length " << length << " split at " << split;
      }
    }
  }
  forceCrcTables(true);
  EXPECT_FALSE(crcMultiplies());
  EXPECT_EQ(crc16(0, bytes), testing::bitwiseCrc16(bytes));
  forceCrcTables(false);
}

TEST(NodelistCrc, ContentGivenAsLines) {
  std::vector<std::string> lines{"Zone,2,Z,T,S,-Unpublished-,300,", ";", "", "Host,240,N"};
  EXPECT_EQ(listContentCrc(lines), testing::bitwiseCrc16(testing::crlf(lines)));
  EXPECT_EQ(listContentCrc(testing::crlf(lines)), testing::bitwiseCrc16(testing::crlf(lines)));
  EXPECT_EQ(listContentCrc(std::vector<std::string>{}), 0);
}

TEST(NodelistCrc, StatedOnTheFirstLine) {
  struct Case {
    std::string line;
    std::optional<unsigned> stated;
  } cases[] = {
      {";A Friday, December 27, 1996 -- Day number 362 : 21696", 21696},
      {";A Nodelist for Friday -- Day number 122 : 02374", 2374},
      {";A Test : 65535", 65535},
      {";A Test : 65536", std::nullopt},
      {";A no colon at all 12345", std::nullopt},
      {";A Test :", std::nullopt},
      {";A Test : x12", std::nullopt},
      {";A 12:30 and no CRC", 30},
  };
  for (const Case& c : cases) EXPECT_EQ(statedCrc(c.line), c.stated) << c.line;
}

TEST(NodelistCrc, ThroughTheLineReaderAtAnyReadSize) {
  // The content is everything after the first line's end up to the first
  // Ctrl-Z, whatever the line ends.
  struct Case {
    std::string bytes, content;
  } cases[] = {
      {";A x : 1\r\nZone,2\r\n;\r\n\x1A", "Zone,2\r\n;\r\n"},
      {";A x : 1\r\nZone,2\r\n;\r\n", "Zone,2\r\n;\r\n"},
      {";A x : 1\nZone,2\n;\n\x1A\r\n", "Zone,2\n;\n"},
      {";A x : 1\rZone,2\r\nlast", "Zone,2\r\nlast"},
      {";A x : 1\r\n\r\n\x1A", "\r\n"},
      {";A x : 1\r\n", ""},
      {";A x : 1", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The first line is 8 characters, so with CR LF a read of 9 ends between the two, 10 ends just
    // behind them and 11 takes one content byte along.
    for (std::size_t readSize : {1u, 2u, 3u, 9u, 10u, 11u, 4096u}) {
      FakeFileSystem fs;
      fs.files["NODELIST.362"] = {c.bytes};
      fs.readSize = readSize;
      NodelistCrc crc = nodelistCrc(fs, "NODELIST.362");
      EXPECT_EQ(crc.computed, testing::bitwiseCrc16(c.content))
          << c.bytes << " read size " << readSize;
      // An empty file returns before a line is read, so nothing is stated.
      EXPECT_EQ(crc.stated, c.bytes.empty() ? std::nullopt : std::optional<unsigned>(1));
    }
  }
}

TEST(NodelistCrc, LongListAcrossManyBuffers) {
  std::string content;
  std::mt19937 random(3);
  // No line starts with "Zone,", so nodelistCrc passes over the whole content, and the sum is
  // right only if the watcher gets the skipped bytes.
  for (int i = 0; content.size() < 600000; ++i)
    content += (i % 97 == 0 ? "Host," : ",") + std::to_string(random() % 10000) + ",Node\r\n";
  FakeFileSystem fs;
  fs.files["L"] = {";A big : 7\r\n" + content + "\x1A"};
  fs.readSize = 100000;  // reads that end anywhere in a line
  EXPECT_EQ(nodelistCrc(fs, "L").computed, testing::bitwiseCrc16(content));
}

}  // namespace
}  // namespace netloom
