#ifndef NETLOOM_FILES_LINE_START_LOOP_H_
#define NETLOOM_FILES_LINE_START_LOOP_H_

// The scan loop shared by every path of line_start_scan. Each translation
// unit that includes it gets its own copy (an unnamed namespace), because
// one of them is compiled for AVX2 and the others must not run its code.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "files/line_start_scan.h"

namespace netloom {
namespace {

constexpr std::size_t Block = 64;

/// Bit i stands for byte i of a 64-byte block: its line ends (CR or LF) and
/// its wanted bytes.
struct BlockMasks {
  std::uint64_t lineEnds;
  std::uint64_t wanted;
};

/// What a 256-byte stretch holds: any wanted byte right behind a line end
/// (the byte before the stretch counts), any line end.
struct StretchSummary {
  bool anyWantedStart;
  bool anyLineEnd;
};

constexpr std::size_t Stretch = 256;

/// The last line start in (from, end), or from when there is none: the
/// byte after the last line end, where that byte is not the LF of a CR LF.
inline std::size_t lastLineStart(const char* data, std::size_t from, std::size_t end) {
  for (std::size_t e = end - 1; e-- > from;) {
    if (data[e] == '\n' || (data[e] == '\r' && data[e + 1] != '\n')) return e + 1;
  }
  return from;
}

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The scan, the same for every path. A wanted byte is never a line end, so
// a wanted line start is a wanted byte behind a line end. Stretches of 256
// bytes without a wanted byte are passed over on their summary alone; the
// blocks of the others are looked at exactly. A line too long for the
// reader spans many stretches without a line end: the scan stops at its
// start, so that the reader reads the line and reports it (a line a little
// shorter may stop it too, which does no harm).
template <class Path>
inline std::size_t skipLoop(const char* data, std::size_t from, std::size_t end,
                            const FirstBytes& wanted, std::size_t maxLine) {
  const std::array<char, 3>& bytes = wanted.padded();
  const std::size_t longStretch = maxLine > 2 * Stretch ? (maxLine - 2 * Stretch) / Stretch : 0;
  std::size_t stretchesWithoutEnd = 0;
  std::size_t found = end;

  // Exact blocks [blockStart, blockEnd): sets found and returns true at the
  // first wanted line start after from and before end.
  auto exactBlocks = [&](std::size_t blockStart, std::size_t blockEnd) {
    std::uint64_t endBefore = blockStart > 0 && isLineEnd(data[blockStart - 1]);
    for (; blockStart < blockEnd; blockStart += Block) {
      std::uint64_t inRange = ~std::uint64_t{0};
      if (from >= blockStart) {
        inRange = from - blockStart >= 63 ? 0 : inRange << (from - blockStart + 1);
      }
      if (end - blockStart < Block) inRange &= (std::uint64_t{1} << (end - blockStart)) - 1;
      BlockMasks m = Path::masks(data + blockStart, bytes);
      std::uint64_t starts = ((m.lineEnds << 1) | endBefore) & m.wanted & inRange;
      if (starts != 0) {
        found = blockStart + static_cast<std::size_t>(std::countr_zero(starts));
        return true;
      }
      endBefore = m.lineEnds >> 63;
    }
    return false;
  };
  auto result = [&](std::size_t at) {
    // The line before may be one too long to read: then it is read.
    std::size_t previous = lastLineStart(data, from, at);
    return at - previous > maxLine + 2 ? previous : at;
  };

  std::size_t position = from / Block * Block;
  std::size_t firstStretch = std::min(end, (from / Stretch + 1) * Stretch);
  if (exactBlocks(position, firstStretch)) return result(found);
  for (position = firstStretch; position + Stretch <= end; position += Stretch) {
    StretchSummary summary = Path::summary(data + position, bytes);
    if (summary.anyWantedStart && exactBlocks(position, position + Stretch)) return result(found);
    if (summary.anyLineEnd) {
      stretchesWithoutEnd = 0;
    } else if (++stretchesWithoutEnd >= longStretch) {
      return lastLineStart(data, from, position);
    }
  }
  if (position < end && exactBlocks(position, end)) return result(found);
  return lastLineStart(data, from, end);
}

}  // namespace
}  // namespace netloom

#endif  // NETLOOM_FILES_LINE_START_LOOP_H_
