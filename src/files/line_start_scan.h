#ifndef NETLOOM_FILES_LINE_START_SCAN_H_
#define NETLOOM_FILES_LINE_START_SCAN_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace netloom {

/// The beginnings of the lines a reading loop looks for (at most three, none
/// beginning with CR, LF or Ctrl-Z): a 256-entry table of their first bytes
/// for the test of one byte, those bytes for the vector compares of the
/// block scan, and the whole beginnings, so that a line that only shares
/// the first byte ("Hub," with "Host,") is passed over too.
class LineStarts {
 public:
  static constexpr std::size_t MaxBytes = 3;
  LineStarts(std::initializer_list<std::string_view> beginnings);

  bool hasFirstByte(unsigned char byte) const { return table_[byte]; }
  /// Whether the line at data[at] begins with one of them, or may: the data
  /// ends at end before that can be told.
  bool mayBeginAt(const char* data, std::size_t at, std::size_t end) const {
    if (!hasFirstByte(static_cast<unsigned char>(data[at]))) return false;
    for (std::size_t b = 0; b < beginningCount_; ++b) {
      const std::string& beginning = beginnings_[b];
      std::size_t length = std::min(beginning.size(), end - at), i = 0;
      while (i < length && data[at + i] == beginning[i]) ++i;
      if (i == length) return true;
    }
    return false;
  }
  /// The distinct first bytes, the first one repeated to fill MaxBytes.
  const std::array<char, MaxBytes>& padded() const { return padded_; }
  int count() const { return count_; }

 private:
  std::array<bool, 256> table_{};
  std::array<char, MaxBytes> padded_{};
  int count_ = 0;
  std::array<std::string, MaxBytes> beginnings_{};
  std::size_t beginningCount_ = 0;
};

/// How the block scan compares bytes: AVX2 where the processor has it,
/// SSE2 otherwise, a plain loop elsewhere. NETLOOM_SCAN=sse2 or =plain in
/// the environment, read once, forces a narrower one: a diagnostic, in the
/// manual page, to compare the paths' results and speed in a real run.
enum class ScanPath { Plain, Sse2, Avx2 };
ScanPath chosenScanPath();
void forceScanPath(ScanPath path);  // tests only
/// Every path the processor has, the plain loop first, whatever
/// NETLOOM_SCAN says: the tests run each of them.
std::vector<ScanPath> availableScanPaths();

/// Where a skip ended: the line start the reader goes on from, and the end
/// of the data, which is lowered to a Ctrl-Z met on the way (nothing behind
/// it is data).
struct SkipResult {
  std::size_t lineStart;
  std::size_t dataEnd;
  bool operator==(const SkipResult&) const = default;
};

/// From the line start `from` in data[0, end), whose line is not wanted:
/// the next line start before end whose line may be wanted (mayBeginAt).
/// Without one, the last line start before the end of the data, which the
/// reader reads (so the last line of the data is never passed over); and
/// never beyond the start of a line longer than maxLine, which the reader
/// then reports. data must be 64-byte aligned and readable up to end
/// rounded up to 64. Line ends are CR LF, CR and LF.
SkipResult skipToWantedLineStart(const char* data, std::size_t from, std::size_t end,
                                 const LineStarts& wanted, std::size_t maxLine);
SkipResult skipToWantedLineStart(ScanPath path, const char* data, std::size_t from, std::size_t end,
                                 const LineStarts& wanted, std::size_t maxLine);

}  // namespace netloom

#endif  // NETLOOM_FILES_LINE_START_SCAN_H_
