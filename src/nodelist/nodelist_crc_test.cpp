#include "nodelist/nodelist_crc.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/fake/fake_platform.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

/// CRC-16/XMODEM one bit at a time, straight from the polynomial.
std::uint16_t bitByBit(std::string_view bytes) {
  unsigned crc = 0;
  for (unsigned char byte : bytes) {
    for (int bit = 7; bit >= 0; --bit) {
      bool top = ((crc >> 15) & 1) != ((byte >> bit) & 1);
      crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021 : 0);
    }
  }
  return static_cast<std::uint16_t>(crc);
}

TEST(NodelistCrc, TableMethodAgainstBitByBit) {
  EXPECT_EQ(crc16(0, "123456789"), 0x31C3);  // the XMODEM check value
  std::mt19937 random(7);
  std::string bytes(300, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  // Every length around the 16-byte steps, and continued from any split.
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    std::string_view data(bytes.data(), length);
    ASSERT_EQ(crc16(0, data), bitByBit(data)) << "length " << length;
    std::size_t split = length * 7 / 11;
    ASSERT_EQ(crc16(crc16(0, data.substr(0, split)), data.substr(split)), bitByBit(data))
        << "length " << length << " split at " << split;
  }
}

TEST(NodelistCrc, ContentGivenAsLines) {
  std::vector<std::string> lines{"Zone,2,Z,T,S,-Unpublished-,300,", ";", "", "Host,240,N"};
  EXPECT_EQ(listContentCrc(lines), bitByBit(testing::crlf(lines)));
  EXPECT_EQ(listContentCrc(testing::crlf(lines)), bitByBit(testing::crlf(lines)));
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
    for (std::size_t readSize : {1u, 2u, 3u, 9u, 10u, 11u, 4096u}) {
      FakeFileSystem fs;
      fs.files["NODELIST.362"] = {c.bytes};
      fs.readSize = readSize;
      NodelistCrc crc = nodelistCrc(fs, "NODELIST.362");
      EXPECT_EQ(crc.computed, bitByBit(c.content)) << c.bytes << " read size " << readSize;
      EXPECT_EQ(crc.stated, c.bytes.empty() ? std::nullopt : std::optional<unsigned>(1));
    }
  }
}

TEST(NodelistCrc, LongListAcrossManyBuffers) {
  std::string content;
  std::mt19937 random(3);
  for (int i = 0; content.size() < 600000; ++i)
    content += (i % 97 == 0 ? "Host," : ",") + std::to_string(random() % 10000) + ",Node\r\n";
  FakeFileSystem fs;
  fs.files["L"] = {";A big : 7\r\n" + content + "\x1A"};
  fs.readSize = 100000;  // reads that end anywhere in a line
  EXPECT_EQ(nodelistCrc(fs, "L").computed, bitByBit(content));
}

}  // namespace
}  // namespace netloom
