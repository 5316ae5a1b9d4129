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
constexpr std::size_t Stretch = 256;
// Line ends are looked for once per window: a line too long to read spans
// several windows without one.
constexpr std::size_t Window = 16 * Stretch;
constexpr char CtrlZ = 0x1A;

/// Bit i stands for byte i of a 64-byte block: its line ends (CR or LF), its
/// wanted bytes and its Ctrl-Zs.
struct BlockMasks {
  std::uint64_t lineEnds;
  std::uint64_t wanted;
  std::uint64_t ctrlZs;
};

/// The last line start in (from, end), or from when there is none: the
/// byte after a line end, where that line end is not the CR of a CR LF.
inline std::size_t lastLineStart(const char* data, std::size_t from, std::size_t end) {
  for (std::size_t start = end; start-- > from + 1;) {
    char before = data[start - 1];
    if (before == '\n' || (before == '\r' && data[start] != '\n')) return start;
  }
  return from;
}

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

/// Bits 0 to count - 1.
inline std::uint64_t lowBits(std::size_t count) {
  return count >= Block ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The scan, the same for every path. A wanted byte is never a line end, so
// a wanted line start is a wanted byte behind a line end. A stretch of 256
// bytes that a quick test finds without such a byte or a Ctrl-Z is passed
// over on that test alone (the test may find one where there is none); the
// blocks of the others are looked at exactly. Ordinary text has
// a line end in the first block of a window, so the look for one per window
// costs little; a line too long for the reader spans many windows without
// one, and the scan stops at its start, so that the reader reads the line
// and reports it (a line a little shorter may stop it too, which does no
// harm).
template <class Path>
inline SkipResult skipLoop(const char* data, std::size_t from, std::size_t end,
                           const LineStarts& wanted, std::size_t maxLine) {
  const Path path(wanted.padded());
  // A line longer than maxLine holds at least maxLine / window - 2 of the
  // windows the loop looks at.
  const std::size_t window = maxLine >= 4 * Window ? Window : Stretch;
  const std::size_t longWindows = maxLine > 2 * window ? maxLine / window - 2 : 0;
  std::size_t windowsWithoutEnd = 0;
  SkipResult found{end, end};

  // Exact blocks [blockStart, blockEnd): true, with found set, at the first
  // wanted line start after from or at a Ctrl-Z, whichever comes first. A
  // line start with a wanted first byte is checked whole.
  auto exactBlocks = [&](std::size_t blockStart, std::size_t blockEnd) {
    std::uint64_t endBefore = blockStart > 0 && isLineEnd(data[blockStart - 1]);
    for (; blockStart < blockEnd; blockStart += Block) {
      std::uint64_t inRange = lowBits(end - blockStart);
      if (from >= blockStart) inRange &= ~lowBits(from - blockStart);  // from on
      BlockMasks m = path.masks(data + blockStart);
      std::uint64_t ctrlZs = m.ctrlZs & inRange;
      if (from >= blockStart) inRange &= ~lowBits(from - blockStart + 1);  // behind from
      std::uint64_t starts = ((m.lineEnds << 1) | endBefore) & m.wanted & inRange;
      if (ctrlZs != 0) starts &= (ctrlZs & (~ctrlZs + 1)) - 1;  // before the first
      for (; starts != 0; starts &= starts - 1) {
        std::size_t start = blockStart + static_cast<std::size_t>(std::countr_zero(starts));
        if (wanted.mayBeginAt(data, start, end)) {
          found.lineStart = start;
          return true;
        }
      }
      if (ctrlZs != 0) {
        found.dataEnd = blockStart + static_cast<std::size_t>(std::countr_zero(ctrlZs));
        found.lineStart = lastLineStart(data, from, found.dataEnd);
        return true;
      }
      endBefore = m.lineEnds >> 63;
    }
    return false;
  };
  auto hasLineEnd = [&](std::size_t blockStart, std::size_t blockEnd) {
    for (; blockStart < blockEnd; blockStart += Block) {
      if ((path.masks(data + blockStart).lineEnds & lowBits(blockEnd - blockStart)) != 0) {
        return true;
      }
    }
    return false;
  };
  auto result = [&]() {
    // The line before may be one too long to read: then it is read.
    std::size_t previous = lastLineStart(data, from, found.lineStart);
    if (found.lineStart - previous > maxLine + 2) found.lineStart = previous;
    return found;
  };

  std::size_t position = from / Block * Block;
  std::size_t firstStretch = std::min(end, (from / Stretch + 1) * Stretch);
  if (exactBlocks(position, firstStretch)) return result();
  for (position = firstStretch; position + Stretch <= end; position += Stretch) {
    if (position % window == 0) {
      if (hasLineEnd(position, std::min(end, position + window))) {
        windowsWithoutEnd = 0;
      } else if (++windowsWithoutEnd >= longWindows) {
        return {lastLineStart(data, from, position), end};
      }
    }
    if (path.mayHoldStop(data + position) &&
        exactBlocks(position, position + Stretch)) {
      return result();
    }
  }
  if (position < end && exactBlocks(position, end)) return result();
  return {lastLineStart(data, from, end), end};
}

}  // namespace
}  // namespace netloom

#endif  // NETLOOM_FILES_LINE_START_LOOP_H_
