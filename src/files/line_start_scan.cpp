#include "files/line_start_scan.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define NETLOOM_X86 1
#endif

namespace netloom {

namespace {

constexpr std::size_t Block = 64;

/// Bit i stands for byte i of a 64-byte block.
struct BlockMasks {
  std::uint64_t carriageReturns;
  std::uint64_t lineFeeds;
  std::uint64_t wanted;
};

inline BlockMasks plainMasks(const char* block, const std::array<char, 3>& wanted) {
  BlockMasks m{0, 0, 0};
  for (std::size_t i = 0; i < Block; ++i) {
    char c = block[i];
    m.carriageReturns |= static_cast<std::uint64_t>(c == '\r') << i;
    m.lineFeeds |= static_cast<std::uint64_t>(c == '\n') << i;
    m.wanted |= static_cast<std::uint64_t>(c == wanted[0] || c == wanted[1] || c == wanted[2]) << i;
  }
  return m;
}

#ifdef NETLOOM_X86
inline BlockMasks sse2Masks(const char* block, const std::array<char, 3>& wanted) {
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const __m128i w0 = _mm_set1_epi8(wanted[0]), w1 = _mm_set1_epi8(wanted[1]),
                w2 = _mm_set1_epi8(wanted[2]);
  BlockMasks m{0, 0, 0};
  for (int part = 0; part < 4; ++part) {
    __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    auto bits = [&](__m128i eq) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(eq)))
             << (16 * part);
    };
    m.carriageReturns |= bits(_mm_cmpeq_epi8(bytes, cr));
    m.lineFeeds |= bits(_mm_cmpeq_epi8(bytes, lf));
    m.wanted |=
        bits(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, w0), _mm_cmpeq_epi8(bytes, w1)),
                          _mm_cmpeq_epi8(bytes, w2)));
  }
  return m;
}

__attribute__((target("avx2"))) inline std::uint64_t avx2Bits(__m256i equal, int half) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(equal)))
         << (32 * half);
}

__attribute__((target("avx2"))) inline BlockMasks avx2Masks(const char* block,
                                                            const std::array<char, 3>& wanted) {
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
  const __m256i w0 = _mm256_set1_epi8(wanted[0]), w1 = _mm256_set1_epi8(wanted[1]),
                w2 = _mm256_set1_epi8(wanted[2]);
  BlockMasks m{0, 0, 0};
  for (int half = 0; half < 2; ++half) {
    __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(block + 32 * half));
    m.carriageReturns |= avx2Bits(_mm256_cmpeq_epi8(bytes, cr), half);
    m.lineFeeds |= avx2Bits(_mm256_cmpeq_epi8(bytes, lf), half);
    m.wanted |= avx2Bits(_mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, w0),
                                                         _mm256_cmpeq_epi8(bytes, w1)),
                                         _mm256_cmpeq_epi8(bytes, w2)),
                         half);
  }
  return m;
}
#endif

/// The bits of the block at blockStart that stand for positions in
/// (from, end).
inline std::uint64_t positionsBetween(std::size_t blockStart, std::size_t from, std::size_t end) {
  std::uint64_t mask = ~std::uint64_t{0};
  if (from >= blockStart)
    mask &= from - blockStart >= 63 ? 0 : ~std::uint64_t{0} << (from - blockStart + 1);
  if (end < blockStart + Block) mask &= (std::uint64_t{1} << (end - blockStart)) - 1;
  return mask;
}

// One loop for every path: a line starts after a line end, except at the
// LF of a CR LF. A wanted byte is never a line end, so a wanted line start
// is simply a wanted byte behind a line end.
template <BlockMasks (*Masks)(const char*, const std::array<char, 3>&)>
inline __attribute__((always_inline)) std::size_t skipLoop(const char* data, std::size_t from,
                                                           std::size_t end,
                                                           const FirstBytes& wanted,
                                                           std::size_t maxLine) {
  const std::array<char, 3>& bytes = wanted.padded();
  std::size_t lastStart = from;
  std::size_t blockStart = from / Block * Block;
  // Whether the byte before the block is a line end, or a CR.
  std::uint64_t endBefore = 0, crBefore = 0;
  if (blockStart > 0) {
    char before = data[blockStart - 1];
    endBefore = before == '\r' || before == '\n';
    crBefore = before == '\r';
  }
  for (; blockStart < end; blockStart += Block) {
    BlockMasks m = Masks(data + blockStart, bytes);
    std::uint64_t ends = m.carriageReturns | m.lineFeeds;
    std::uint64_t afterEnd = (ends << 1) | endBefore;
    std::uint64_t afterCr = (m.carriageReturns << 1) | crBefore;
    endBefore = ends >> 63;
    crBefore = m.carriageReturns >> 63;
    std::uint64_t inRange = positionsBetween(blockStart, from, end);
    std::uint64_t wantedStarts = afterEnd & m.wanted & inRange;
    if (wantedStarts != 0) {
      std::size_t found = blockStart + static_cast<std::size_t>(std::countr_zero(wantedStarts));
      // A too-long line between the last start and this one is read, and so reported.
      return found - lastStart > maxLine + 2 ? lastStart : found;
    }
    std::uint64_t starts = afterEnd & ~(afterCr & m.lineFeeds) & inRange;
    if (starts != 0) {
      std::size_t start = blockStart + 63 - static_cast<std::size_t>(std::countl_zero(starts));
      if (start - lastStart > maxLine + 2) return lastStart;
      lastStart = start;
    } else if (blockStart + Block - lastStart > maxLine + 2) {
      return lastStart;
    }
  }
  return lastStart;
}

std::size_t skipPlain(const char* data, std::size_t from, std::size_t end, const FirstBytes& wanted,
                      std::size_t maxLine) {
  return skipLoop<plainMasks>(data, from, end, wanted, maxLine);
}

#ifdef NETLOOM_X86
std::size_t skipSse2(const char* data, std::size_t from, std::size_t end, const FirstBytes& wanted,
                     std::size_t maxLine) {
  return skipLoop<sse2Masks>(data, from, end, wanted, maxLine);
}

__attribute__((target("avx2"))) std::size_t skipAvx2(const char* data, std::size_t from,
                                                     std::size_t end, const FirstBytes& wanted,
                                                     std::size_t maxLine) {
  return skipLoop<avx2Masks>(data, from, end, wanted, maxLine);
}
#endif

ScanPath widestPath() {
#ifdef NETLOOM_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return ScanPath::Avx2;
  return ScanPath::Sse2;
#else
  return ScanPath::Plain;
#endif
}

ScanPath pathFromEnvironment() {
  ScanPath path = widestPath();
  const char* forced = std::getenv("NETLOOM_SCAN");
  if (forced == nullptr) return path;
  if (std::strcmp(forced, "plain") == 0) return ScanPath::Plain;
  if (std::strcmp(forced, "sse2") == 0 && path != ScanPath::Plain) return ScanPath::Sse2;
  return path;
}

ScanPath& currentPath() {
  static ScanPath path = pathFromEnvironment();
  return path;
}

}  // namespace

FirstBytes::FirstBytes(std::string_view bytes) {
  for (std::size_t i = 0; i < MaxBytes; ++i) {
    char c = bytes.empty() ? '\0' : bytes[i < bytes.size() ? i : bytes.size() - 1];
    padded_[i] = c;
    if (!bytes.empty()) table_[static_cast<unsigned char>(c)] = true;
  }
}

ScanPath chosenScanPath() { return currentPath(); }

void forceScanPath(ScanPath path) { currentPath() = path; }

std::size_t skipToWantedLineStart(ScanPath path, const char* data, std::size_t from,
                                  std::size_t end, const FirstBytes& wanted, std::size_t maxLine) {
  switch (path) {
#ifdef NETLOOM_X86
    case ScanPath::Avx2:
      return skipAvx2(data, from, end, wanted, maxLine);
    case ScanPath::Sse2:
      return skipSse2(data, from, end, wanted, maxLine);
#endif
    default:
      return skipPlain(data, from, end, wanted, maxLine);
  }
}

std::size_t skipToWantedLineStart(const char* data, std::size_t from, std::size_t end,
                                  const FirstBytes& wanted, std::size_t maxLine) {
  return skipToWantedLineStart(currentPath(), data, from, end, wanted, maxLine);
}

}  // namespace netloom
