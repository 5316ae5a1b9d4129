#include "files/line_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "files/input_files.h"
#include "platform/fake/fake_platform.h"
#include "testing/expect_stop.h"
#include "testing/test_files.h"
#include "text/text_ops.h"

namespace netloom {
namespace {

// Reads every line the way the reading loops do: test, then read. Each
// line is followed by what atEndOfFile said right after it.
std::vector<std::string> readAll(const std::string& bytes, std::size_t readSize,
                                 std::size_t bufferSize = 64) {
  FakeFileSystem fs;
  fs.files["F"] = {bytes};
  fs.readSize = readSize;
  InputFiles files(fs, bufferSize);
  files.openForInput(InputFile::Nodelist, "F");
  std::vector<std::string> lines;
  while (!files.atEndOfFile(InputFile::Nodelist)) {
    std::string line(files.readLine(InputFile::Nodelist));
    lines.push_back(line + (files.atEndOfFile(InputFile::Nodelist) ? "|end" : "|more"));
  }
  return lines;
}

TEST(LineReader, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"A\r\nB\r\n", {"A|more", "B|end"}},
      {"A\r\n\r\n", {"A|more", "|end"}},
      {"A\r\nB", {"A|more", "B|end"}},
      {"A\rB", {"A|more", "B|end"}},
      {"A\nB\r\n", {"A|more", "B|end"}},
      {"A\n\rB", {"A|more", "|more", "B|end"}},
      {"A\n\nB\n", {"A|more", "|more", "B|end"}},
      {std::string("A\x1A"
                   "B\r\n"),
       {"A|end"}},
      {std::string("A\r\n\x1A\r\n"), {"A|end"}},
      {"", {}},
      {"\x1A", {}},
      {"\r\n", {"|end"}},
      {"\r\r", {"|more", "|end"}},
      {"\n\r\n", {"|more", "|end"}},
      {std::string("A\0B\tC\xFF\r\n", 8), {std::string("A\0B\tC\xFF|end", 10)}},
  };
  for (const Case& c : cases) {
    for (std::size_t readSize : {1u, 2u, 3u, 4096u}) {
      EXPECT_EQ(readAll(c.bytes, readSize), c.lines) << "read size " << readSize;
    }
  }
}

TEST(LineReader, CrLfStraddlingTwoReadsIsOneLineEnd) {
  // 3-byte buffers put the CR at the end of one read and the LF at the
  // start of the next.
  EXPECT_EQ(readAll("AB\r\nCD\r\n", 64, 3), (std::vector<std::string>{"AB|more", "CD|end"}));
  EXPECT_EQ(readAll("ABCDEFG\r\nH", 64, 3), (std::vector<std::string>{"ABCDEFG|more", "H|end"}));
}

TEST(LineReader, LineSurvivesTheEndTestThatRefillsTheBuffer) {
  // Every line here ends a read, so the end test after it reads anew.
  for (std::size_t bufferSize : {4u, 5u, 6u, 64u}) {
    FakeFileSystem fs;
    fs.files["F"] = {"AB\r\nCD\r\nEF\rGH\r\n"};
    fs.readSize = 4;
    InputFiles files(fs, bufferSize);
    files.openForInput(InputFile::Nodelist, "F");
    std::vector<std::string> lines;
    while (true) {
      std::string_view line = files.readLine(InputFile::Nodelist);
      bool atEnd = files.atEndOfFile(InputFile::Nodelist);
      lines.emplace_back(line);
      if (atEnd) break;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"AB", "CD", "EF", "GH"})) << bufferSize;
  }
}

TEST(LineReader, AgreesWithAPlainSplit) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    bytes += std::string(static_cast<std::size_t>(i % 17), static_cast<char>('a' + i % 26));
    bytes += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n";
  }
  std::vector<std::string> expected = testing::referenceLines(bytes, MaxTextLength).lines;
  for (std::size_t bufferSize : {1u, 2u, 7u, 64u, 100000u}) {
    std::vector<std::string> lines = readAll(bytes, 5, bufferSize);
    for (std::string& l : lines) l = l.substr(0, l.rfind('|'));
    EXPECT_EQ(lines, expected) << "buffer " << bufferSize;
  }
}

TEST(LineReader, SkippingPassesOverOrdinaryLinesOnly) {
  std::string bytes;
  for (int i = 0; i < 400; ++i) {
    bytes += i % 7 == 0    ? "Host,"
             : i % 11 == 0 ? "Region,"
             : i % 13 == 0 ? ""
             : i % 5 == 1  ? "Hub,"
             : i % 5 == 2  ? "Re"
                           : ",";
    const char* lineEnd = i % 5 == 0 ? "\r" : i % 3 == 0 ? "\n" : "\r\n";
    bytes += std::string(static_cast<std::size_t>(i % 23), 'x') + lineEnd;
  }
  bytes += ",last";
  std::vector<std::string> all = readAll(bytes, 1 << 20);
  const LineStarts regionsAndHosts{"Region,", "Host,"};
  auto wanted = [](const std::string& line) {
    return line.starts_with("Region,") || line.starts_with("Host,");
  };
  const ScanPath widest = chosenScanPath();
  for (ScanPath path : availableScanPaths()) {
    forceScanPath(path);
    for (std::size_t bufferSize : {1u, 3u, 17u, 64u, 100u, 4096u, 65536u}) {
      FakeFileSystem fs;
      fs.files["F"] = {bytes};
      fs.readSize = bufferSize == 65536 ? bufferSize : 7;
      InputFiles files(fs, bufferSize);
      files.openForInput(InputFile::Nodelist, "F");
      std::vector<std::string> seen;
      while (!files.atEndOfFile(InputFile::Nodelist)) {
        files.skipLinesNotStartingWith(InputFile::Nodelist, regionsAndHosts);
        seen.emplace_back(files.readLine(InputFile::Nodelist));
      }
      // What is read is the plain split with some ordinary lines left out:
      // never a Region or Host line, never the last line.
      std::size_t next = 0;
      for (const std::string& line : seen) {
        while (next < all.size() && all[next].substr(0, all[next].rfind('|')) != line) {
          EXPECT_FALSE(wanted(all[next]))
              << "passed over " << all[next] << " with buffer " << bufferSize;
          ++next;
        }
        ASSERT_LT(next, all.size()) << line << " is not in the file";
        ++next;
      }
      EXPECT_EQ(next, all.size());
      EXPECT_EQ(seen.back(), ",last");
      if (bufferSize == 65536) {
        // With the whole file in the buffer, lines that share only the
        // first byte ("Hub,", "Re") are passed over too.
        for (const std::string& line : seen) {
          EXPECT_TRUE(wanted(line) || line == ",last") << line;
        }
      }
    }
  }
  forceScanPath(widest);
}

/// What a skip from `from` promises: it ends on a line start, passes over no
/// line that begins (or, cut off by the end, may begin) with one of wanted,
/// no Ctrl-Z and no line longer than longest, and ends the data at the first
/// Ctrl-Z when it stops there.
void expectSoundSkip(std::string_view data, std::size_t from,
                     const std::vector<std::string_view>& wanted, std::size_t longest,
                     SkipResult skip) {
  auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
  auto startsLine = [&](std::size_t at) {
    return at == from ||
           (at > 0 && (data[at - 1] == '\n' || (data[at - 1] == '\r' && data[at] != '\n')));
  };
  std::size_t ctrlZ = std::min(data.find('\x1A', from), data.size());
  ASSERT_TRUE(skip.dataEnd == data.size() || skip.dataEnd == ctrlZ) << skip.dataEnd;
  ASSERT_LE(skip.lineStart, ctrlZ);
  EXPECT_TRUE(skip.lineStart < skip.dataEnd || skip.lineStart == from) << skip.lineStart;
  EXPECT_TRUE(startsLine(skip.lineStart)) << skip.lineStart;
  std::size_t lineStart = from;
  for (std::size_t at = from; at < skip.lineStart; ++at) {
    if (at > from && startsLine(at)) {
      for (std::string_view beginning : wanted) {
        std::string_view rest = data.substr(at, beginning.size());
        EXPECT_FALSE(beginning.starts_with(rest)) << "passed " << at;
      }
      lineStart = at;
    }
    if (!isEnd(data[at])) {
      EXPECT_LE(at - lineStart, longest) << "passed a long line at " << lineStart;
    }
  }
}

TEST(LineStartScan, EveryPathAgreesWithThePlainLoop) {
  // Random bytes from a small alphabet, so line ends of every kind, wanted
  // bytes, Ctrl-Zs and long lines fall on every position of a 64-byte block;
  // the longer rounds have lines of thousands of bytes for a long maxLine.
  // The wanted lines begin with one, two or three distinct bytes, two of
  // them alike in their low four bits ('R' and 'b').
  std::mt19937 random(42);
  const char alphabet[] = {'\r', '\n', 'R', 'H', 'x', ',', 'Z', 'b'};
  constexpr std::size_t Longest = 48 * 1024;
  auto* data = static_cast<char*>(std::aligned_alloc(64, Longest + 64));
  const std::vector<std::string_view> beginningSets[] = {{"R", "H,"}, {"Zx", "R", "b"}, {"Z"}};
  const LineStarts lineStartSets[] = {{"R", "H,"}, {"Zx", "R", "b"}, {"Z"}};
  for (int round = 0; round < 2400; ++round) {
    const std::vector<std::string_view>& beginnings = beginningSets[round / 3 % 3];
    const LineStarts& wanted = lineStartSets[round / 3 % 3];
    bool longLines = round % 8 == 7;
    std::size_t end = 1 + random() % (longLines ? Longest : 4096);
    for (std::size_t i = 0; i < end + 64; ++i) {
      std::size_t pick = random() % (longLines ? 24000 : 1000);
      if (longLines) {
        data[i] = pick == 0 ? '\x1A' : pick < 3 ? alphabet[pick % 2] : pick < 60 ? 'R' : 'x';
      } else {
        data[i] = round % 3 == 0 ? alphabet[pick % 2] : pick < 6 ? '\x1A' : alphabet[pick % 8];
      }
    }
    std::size_t from = random() % end;
    while (from < end && wanted.mayBeginAt(data, from, end)) ++from;
    if (from == end) continue;
    std::size_t maxLine = longLines ? (round % 16 == 7 ? 16384 : 20000) : round % 2 == 0 ? 100 : 5;
    SkipResult plain = skipToWantedLineStart(ScanPath::Plain, data, from, end, wanted, maxLine);
    // Below three stretches of 256 bytes, a line too long may be passed: the
    // reader's limit is far above.
    expectSoundSkip(std::string_view(data, end), from, beginnings,
                    std::max<std::size_t>(maxLine, 768), plain);
    for (ScanPath path : availableScanPaths()) {
      EXPECT_EQ(skipToWantedLineStart(path, data, from, end, wanted, maxLine), plain)
          << "round " << round << " path " << static_cast<int>(path);
    }
  }
  std::free(data);
}

TEST(LineReader, SkippingStopsAtALineTooLongToRead) {
  FakeFileSystem fs;
  fs.files["F"] = {",a\r\n" + std::string(MaxTextLength + 1, 'b') + "\r\n,c\r\n"};
  InputFiles files(fs, 100000);
  files.openForInput(InputFile::Nodelist, "F");
  ASSERT_FALSE(files.atEndOfFile(InputFile::Nodelist));  // fills the buffer
  files.skipLinesNotStartingWith(InputFile::Nodelist, LineStarts{"R"});
  EXPECT_EQ(errorNumberOf([&] { files.readLine(InputFile::Nodelist); }), 15);
}

TEST(LineReader, ReadingPastTheEndIsError62) {
  for (std::string bytes : {std::string(), std::string("\x1A"),
                            std::string("A\x1A"
                                        "B")}) {
    FakeFileSystem fs;
    fs.files["F"] = {bytes};
    InputFiles files(fs);
    files.openForInput(InputFile::Nodelist, "F");
    if (bytes.size() > 1) files.readLine(InputFile::Nodelist);
    EXPECT_EQ(errorNumberOf([&] { files.readLine(InputFile::Nodelist); }), 62);
  }
}

TEST(LineReader, LineBeyondMaxTextLengthIsError15) {
  for (std::size_t bufferSize : {64u, 100000u}) {
    FakeFileSystem fs;
    fs.files["F"] = {std::string(MaxTextLength, 'a') + "\r\n" +
                     std::string(MaxTextLength + 1, 'b')};
    InputFiles files(fs, bufferSize);
    files.openForInput(InputFile::Nodelist, "F");
    EXPECT_EQ(files.readLine(InputFile::Nodelist).size(), MaxTextLength);
    EXPECT_EQ(errorNumberOf([&] { files.readLine(InputFile::Nodelist); }), 15) << bufferSize;
  }
}

TEST(LineReader, TheLimitHoldsExactlyForALineThatSpansReads) {
  // Reads that end inside the line, so it is put together from pieces; the
  // line end after it in the same read as its last piece, or in the next.
  for (std::size_t readSize : {1000u, 4096u, 16384u, 32749u}) {
    for (std::string lineEnd : {"\r\n", "\n", "\r"}) {
      for (std::size_t length : {MaxTextLength, MaxTextLength + 1}) {
        FakeFileSystem fs;
        fs.readSize = readSize;
        fs.files["F"] = {",a" + lineEnd + std::string(length, 'b') + lineEnd + ",c" + lineEnd};
        InputFiles files(fs, 100000);
        files.openForInput(InputFile::Nodelist, "F");
        EXPECT_EQ(files.readLine(InputFile::Nodelist), ",a");
        if (length == MaxTextLength) {
          EXPECT_EQ(files.readLine(InputFile::Nodelist).size(), MaxTextLength) << readSize;
          EXPECT_EQ(files.readLine(InputFile::Nodelist), ",c") << readSize;
        } else {
          EXPECT_EQ(errorNumberOf([&] { files.readLine(InputFile::Nodelist); }), 15)
              << readSize << " " << length;
        }
      }
    }
  }
}

TEST(InputFiles, ReaderAndNameErrors) {
  FakeFileSystem fs;
  fs.files["NODELIST.123"] = {"x\r\n"};
  fs.files["DIR"] = {"", true};
  InputFiles files(fs);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, ""); }), 64);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, "NODELIST.*"); }), 64);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, "absent"); }), 53);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, "DIR"); }), 75);
  EXPECT_EQ(errorNumberOf([&] { files.readLine(InputFile::Nodelist); }), 52);
  EXPECT_EQ(errorNumberOf([&] { files.atEndOfFile(InputFile::Nodelist); }), 52);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, "nodelist.123"); }), 0);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, "NODELIST.123"); }), 55);
  files.closeFile(InputFile::Nodelist);
  files.closeFile(InputFile::Nodelist);
  EXPECT_EQ(errorNumberOf([&] { files.openForInput(InputFile::Nodelist, "NODELIST.123"); }), 0);
}

TEST(InputFiles, ReadFailureStopsWithItsNumber) {
  FakeFileSystem fs;
  fs.files["F"] = {"AB\r\nCD\r\n"};
  fs.readSize = 2;
  fs.readFailsAt = 4;
  InputFiles files(fs, 2);
  files.openForInput(InputFile::Nodelist, "F");
  EXPECT_EQ(files.readLine(InputFile::Nodelist), "AB");
  EXPECT_EQ(errorNumberOf([&] { files.readLine(InputFile::Nodelist); }), 57);
}

}  // namespace
}  // namespace netloom
