#include "files/line_start_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_ops.h"

namespace netloom {
namespace {

// Every scan path against a reading of the skip's contract written for
// this test alone, a byte at a time: it shares no code with the scan loop,
// its paths or LineStarts.
class ReferenceSkip {
 public:
  ReferenceSkip(std::string_view data, std::vector<std::string_view> beginnings)
      : data_(data), beginnings_(std::move(beginnings)) {}

  /// A line starts at the start of the data, after an LF, and after a CR
  /// that no LF follows.
  bool startsLine(std::size_t at) const {
    if (at == 0) return true;
    char before = data_[at - 1];
    return before == '\n' || (before == '\r' && data_[at] != '\n');
  }
  /// Whether the line at `at` begins with one of the beginnings, or may:
  /// the data ends first.
  bool mayBeWanted(std::size_t at) const {
    std::string_view rest = data_.substr(at);
    for (std::string_view beginning : beginnings_) {
      std::size_t length = std::min(beginning.size(), rest.size());
      if (rest.substr(0, length) == beginning.substr(0, length)) return true;
    }
    return false;
  }
  /// The bytes of the line at `at` up to its line end, a Ctrl-Z or the end
  /// of the data.
  std::size_t lineLength(std::size_t at) const {
    std::size_t end = at;
    while (end < data_.size() && data_[end] != '\r' && data_[end] != '\n' && data_[end] != '\x1A')
      ++end;
    return end - at;
  }
  /// The first wanted line start behind from; a Ctrl-Z before it ends the
  /// data, and the skip then ends on the last line start before the Ctrl-Z;
  /// without either, on the last line start of the data.
  SkipResult skip(std::size_t from) const {
    std::size_t lastStart = from;
    for (std::size_t at = from; at < data_.size(); ++at) {
      if (data_[at] == '\x1A') return {lastStart, at};
      if (at > from && startsLine(at)) {
        if (mayBeWanted(at)) return {at, data_.size()};
        lastStart = at;
      }
    }
    return {lastStart, data_.size()};
  }
  /// The longest line that starts in [from, until).
  std::size_t longestLineIn(std::size_t from, std::size_t until) const {
    std::size_t longest = 0;
    for (std::size_t at = from; at < until; ++at) {
      if (at == from || startsLine(at)) longest = std::max(longest, lineLength(at));
    }
    return longest;
  }

 private:
  std::string_view data_;
  std::vector<std::string_view> beginnings_;
};

const char* pathName(ScanPath path) {
  return path == ScanPath::Avx2 ? "AVX2" : path == ScanPath::Sse2 ? "SSE2" : "plain";
}

/// The bytes in a 64-byte aligned buffer, as the reader holds them; the
/// bytes behind the end, up to the next 64, are line ends, wanted bytes and
/// Ctrl-Zs, which no skip may take for data.
class AlignedData {
 public:
  explicit AlignedData(std::string_view bytes)
      : size_(bytes.size()), capacity_((bytes.size() / 64 + 1) * 64) {
    data_ = static_cast<char*>(std::aligned_alloc(64, capacity_));
    std::memcpy(data_, bytes.data(), bytes.size());
    for (std::size_t i = size_; i < capacity_; ++i) data_[i] = "\nRH\x1A\r"[i % 5];
  }
  ~AlignedData() { std::free(data_); }
  AlignedData(const AlignedData&) = delete;
  AlignedData& operator=(const AlignedData&) = delete;
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_, capacity_;
  char* data_;
};

// The reader's longest line. A line of at most half of it never stops a
// skip; a longer one may stop it at its start, and one longer than it
// always does.
constexpr std::size_t MaxLine = MaxTextLength;

/// Every path's skip from `from` is the reference's; where a line longer
/// than half of MaxLine lies in the way, it may also end on the start of
/// such a line, before the data's end is known. No skip passes a line
/// longer than MaxLine.
void expectReferenceSkip(const std::string& bytes, std::size_t from,
                         const std::vector<std::string_view>& beginnings, const LineStarts& wanted,
                         const std::string& what) {
  const ReferenceSkip reference(bytes, beginnings);
  ASSERT_TRUE(from < bytes.size() && reference.startsLine(from) && !reference.mayBeWanted(from));
  const SkipResult expected = reference.skip(from);
  const bool longLines = reference.longestLineIn(from, expected.lineStart + 1) > MaxLine / 2;
  AlignedData data(bytes);
  for (ScanPath path : availableScanPaths()) {
    SkipResult skip = skipToWantedLineStart(path, data.data(), from, data.size(), wanted, MaxLine);
    std::string where = what + ", " + pathName(path) + " path, from " + std::to_string(from);
    if (!longLines || skip == expected) {
      EXPECT_EQ(skip, expected) << where << ": ended at " << skip.lineStart << "/" << skip.dataEnd
                                << ", not " << expected.lineStart << "/" << expected.dataEnd;
      continue;
    }
    EXPECT_EQ(skip.dataEnd, bytes.size()) << where;
    EXPECT_TRUE(skip.lineStart >= from && skip.lineStart <= expected.lineStart &&
                reference.startsLine(skip.lineStart) &&
                reference.lineLength(skip.lineStart) > MaxLine / 2)
        << where << ": ended at " << skip.lineStart << ", reference " << expected.lineStart;
    EXPECT_LE(reference.longestLineIn(from, skip.lineStart), MaxLine) << where;
  }
}

/// A line start from `at` on whose line is not wanted, or bytes.size().
std::size_t unwantedLineStartFrom(const ReferenceSkip& reference, std::size_t at,
                                  std::size_t size) {
  while (at < size && (!reference.startsLine(at) || reference.mayBeWanted(at))) ++at;
  return at;
}

struct BeginningSet {
  std::vector<std::string_view> beginnings;
  LineStarts wanted;
};

// The zone scan's beginnings (three first bytes that differ in their low
// four bits); two that share their low four bits ('R', 'b'); one; a first
// byte above 0x7F.
const BeginningSet& beginningSet(int index) {
  static const BeginningSet sets[] = {
      {{"Region,", "Host,", "Zone,"}, {"Region,", "Host,", "Zone,"}},
      {{"Region,", "Host,"}, {"Region,", "Host,"}},
      {{"Zx", "R", "b"}, {"Zx", "R", "b"}},
      {{"H,"}, {"H,"}},
      {{"\xB0x", "R"}, {"\xB0x", "R"}},
  };
  return sets[index % 5];
}

TEST(LineStartScan, EveryPathMatchesTheReferenceOnPlantedBytes) {
  // Line ends, wanted line starts, Ctrl-Zs and bytes a vector path may take
  // for a line end, planted around the block, stretch and window edges of
  // lists of sizes around the same edges.
  const std::size_t sizes[] = {1, 2, 3, 63, 64, 65, 127, 128, 129, 255, 256, 257, 4095, 4097, 8193};
  const std::string_view snippets[] = {
      "\r\nRegion,", "\nHost,",     "\rRegion,", "\r\n\x1A",
      "\x1A",        "\x80Region,", "\x05Host,", "\x19Region,",
      "\xFFHost,",   "\r\nHub,",    "\nRe",      "\rHo",
      "\r\n",        "\n\r",        "\r",        "\n\nHost,\r\n,1\r\nZone,",
      "\r\n,1\x1A"};
  const BeginningSet& set = beginningSet(0);
  for (std::size_t size : sizes) {
    std::vector<std::size_t> positions = {0,  1,   2,   61,  62,  63,  64,
                                          65, 126, 127, 128, 255, 256, 4095};
    for (std::size_t back = 1; back <= 8; ++back) {
      if (back <= size) positions.push_back(size - back);
    }
    for (std::size_t position : positions) {
      if (position >= size) continue;
      for (std::string_view snippet : snippets) {
        std::string bytes(size, 'x');
        bytes.replace(position, std::min(snippet.size(), size - position),
                      snippet.substr(0, size - position));
        const ReferenceSkip reference(bytes, set.beginnings);
        std::string what = "size " + std::to_string(size) + ", snippet at " +
                           std::to_string(position) + " (" + std::to_string(snippet.size()) +
                           " bytes)";
        for (std::size_t from : {std::size_t{0}, position, position + 1, position + 2}) {
          from = unwantedLineStartFrom(reference, from, size);
          if (from < size) expectReferenceSkip(bytes, from, set.beginnings, set.wanted, what);
        }
      }
    }
  }
}

TEST(LineStartScan, EveryPathMatchesTheReferenceOnRandomBytes) {
  // Lines of random bytes: wanted first bytes and what follows them, bytes
  // below and just above Ctrl-Z, bytes above 0x7F; each round its own rate
  // of line ends and Ctrl-Zs, and its own longest line. One round in eight
  // fills a reader's buffer with lines up to twice the reader's longest.
  std::mt19937 random(2026);
  const char alphabet[] = {'R', 'H',  'Z',    'b',    'x',    ',',    'e',    'o',
                           'H', '\0', '\x05', '\x19', '\x1B', '\x80', '\xB0', '\xFF'};
  const char* lineEnds[] = {"\r\n", "\r", "\n"};
  for (int round = 0; round < 1500; ++round) {
    const BeginningSet& set = beginningSet(round);
    const bool longLines = round % 8 == 7;
    const std::size_t size = 1 + random() % (longLines ? 128 * 1024 : 6000);
    const std::size_t longest = longLines ? 2 * MaxLine : 1 + random() % 300;
    const unsigned endRate = 1 + random() % (longLines ? 40000 : 200);
    const unsigned ctrlZRate = round % 3 == 0 ? 0 : 1 + random() % (longLines ? 200000 : 20000);
    std::string bytes;
    std::size_t lineLength = 0;
    while (bytes.size() < size) {
      if (ctrlZRate != 0 && random() % ctrlZRate == 0) {
        bytes += '\x1A';
      } else if (lineLength >= longest || random() % endRate == 0) {
        bytes += lineEnds[random() % 3];
        lineLength = 0;
        // A line start: often a wanted beginning, or the start of one.
        if (random() % 3 == 0) {
          std::string_view beginning = set.beginnings[random() % set.beginnings.size()];
          bytes += beginning.substr(0, 1 + random() % beginning.size());
        }
      } else {
        bytes += alphabet[random() % sizeof alphabet];
        ++lineLength;
      }
    }
    bytes.resize(size);
    const ReferenceSkip reference(bytes, set.beginnings);
    std::size_t from = unwantedLineStartFrom(reference, random() % size, size);
    if (from == size) from = unwantedLineStartFrom(reference, 0, size);
    if (from == size) continue;
    expectReferenceSkip(bytes, from, set.beginnings, set.wanted, "round " + std::to_string(round));
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace netloom
