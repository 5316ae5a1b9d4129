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

#include "files/line_end_mask.h"
#include "files/line_start_scan.h"

namespace netloom {
namespace {

constexpr std::size_t Block = 64;
constexpr std::size_t Stretch = 256;
// Line ends are looked for once per window: a line too long to read spans
// several windows without one.
constexpr std::size_t Window = 16 * Stretch;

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
// a wanted line start is a wanted byte behind a line end. Each block gives
// the bits of its possible stops: its Ctrl-Zs, and its wanted bytes behind
// a byte that may be a line end (the paths may take other bytes for one).
// Most blocks have none, so two at a time are tested for any first; each
// stop is checked whole: the byte before, and the whole beginning of its
// line.
//
// Ordinary text has a line end in the first block of a window, so the look
// for one per window costs little; a line too long for the reader spans
// many windows without one, and the scan stops at its start, so that the
// reader reads the line and reports it (a line a little shorter may stop it
// too, which does no harm).
template <class Path>
inline SkipResult skipLoop(const char* data, std::size_t from, std::size_t end,
                           const LineStarts& wanted, std::size_t maxLine) {
  const Path path(wanted.padded());
  // A line longer than maxLine holds at least maxLine / window - 2 of the
  // windows the loop looks at.
  const bool longLines = maxLine >= 4 * Window;
  const std::size_t window = longLines ? Window : Stretch;
  const std::size_t windowsInLine = longLines ? maxLine / Window : maxLine / Stretch;
  const std::size_t longWindows = windowsInLine > 2 ? windowsInLine - 2 : 0;
  std::size_t windowsWithoutEnd = 0;
  SkipResult found{end, end};

  // True, with found set, when one of the block's stops is a Ctrl-Z or a
  // wanted line start behind from.
  auto takeStop = [&](std::size_t blockStart, std::uint64_t stops) {
    for (; stops != 0; stops &= stops - 1) {
      std::size_t at = blockStart + static_cast<std::size_t>(std::countr_zero(stops));
      if (data[at] == CtrlZ) {
        found.dataEnd = at;
        found.lineStart = lastLineStart(data, from, at);
        return true;
      }
      if (at > from && isLineEnd(data[at - 1]) && wanted.mayBeginAt(data, at, end)) {
        found.lineStart = at;
        // The line before may be one too long to read: then it is read.
        if (at - from > maxLine + 2) {
          std::size_t previous = lastLineStart(data, from, at);
          if (at - previous > maxLine + 2) found.lineStart = previous;
        }
        return true;
      }
    }
    return false;
  };
  auto hasLineEnd = [&](std::size_t blockStart, std::size_t blockEnd) {
    for (; blockStart < blockEnd; blockStart += Block) {
      if ((path.lineEnds(data + blockStart) & lowBits(blockEnd - blockStart)) != 0) return true;
    }
    return false;
  };

  std::size_t block = from / Block * Block;
  // The first block of the data has no byte before it to look at.
  std::uint64_t stops = block == 0 ? path.stopsAtDataStart(data) : path.stops(data + block);
  if (takeStop(block, stops & ~lowBits(from - block) & lowBits(end - block))) return found;
  for (block += Block; block < end;) {
    // Windows and blocks are powers of two: a window starts where the bits
    // below window are clear.
    std::size_t windowEnd = std::min(end, (block | (window - 1)) + 1);
    if ((block & (window - 1)) == 0) {
      if (hasLineEnd(block, windowEnd)) {
        windowsWithoutEnd = 0;
      } else if (++windowsWithoutEnd >= longWindows) {
        return {lastLineStart(data, from, block), end};
      }
    }
    for (; block + 2 * Block <= windowEnd; block += 2 * Block) {
      if (!path.mayStopInTwo(data + block)) continue;
      if (takeStop(block, path.stops(data + block))) return found;
      if (takeStop(block + Block, path.stops(data + block + Block))) return found;
    }
    for (; block + Block <= windowEnd; block += Block) {
      stops = path.stops(data + block);
      if (stops != 0 && takeStop(block, stops)) return found;
    }
    if (block < windowEnd) {  // the last block, cut off by end
      if (takeStop(block, path.stops(data + block) & lowBits(end - block))) return found;
      block += Block;
    }
  }
  return {lastLineStart(data, from, end), end};
}

}  // namespace
}  // namespace netloom

#endif  // NETLOOM_FILES_LINE_START_LOOP_H_
