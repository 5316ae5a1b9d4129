#include "files/line_start_scan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define NETLOOM_X86 1
#endif

#include "files/line_start_loop.h"

namespace netloom {

#ifdef NETLOOM_X86
// In line_start_scan_avx2.cpp, compiled for AVX2.
SkipResult skipToWantedLineStartAvx2(const char* data, std::size_t from, std::size_t end,
                                     const LineStarts& wanted, std::size_t maxLine);
#endif

namespace {

// Each path gives, for a 64-byte block, the bits of its line ends and of
// its possible stops: Ctrl-Zs, and wanted bytes behind a byte that may be a
// line end (the block's byte before included; in the first block of the
// data, every wanted byte); and for two blocks, whether they have any.
// Count is how many distinct wanted first bytes there are (1 to 3). The
// vector paths take any byte below Ctrl-Z + 1 as a signed number (a control
// byte, or one of 0x80 to 0xFF) for a line end: one compare, and a wanted
// byte behind such a byte is rare in text.

template <int Count>
class PlainPath {
 public:
  explicit PlainPath(const std::array<char, 3>& w) : w_(w) {}

  std::uint64_t lineEnds(const char* block) const {
    return bitsWhere(block, [](const char* c) { return isLineEnd(*c); });
  }
  std::uint64_t stops(const char* block) const {
    return bitsWhere(
        block, [this](const char* c) { return (isLineEnd(c[-1]) && isWanted(*c)) || *c == CtrlZ; });
  }
  bool mayStopInTwo(const char* blocks) const {
    return (stops(blocks) | stops(blocks + Block)) != 0;
  }
  std::uint64_t stopsAtDataStart(const char* block) const {
    return bitsWhere(block, [this](const char* c) { return isWanted(*c) || *c == CtrlZ; });
  }

 private:
  bool isWanted(char c) const {
    return c == w_[0] || (Count > 1 && c == w_[1]) || (Count > 2 && c == w_[2]);
  }
  template <class Test>
  static std::uint64_t bitsWhere(const char* block, Test test) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < Block; ++i)
      bits |= static_cast<std::uint64_t>(test(block + i)) << i;
    return bits;
  }

  std::array<char, 3> w_;
};

#ifdef NETLOOM_X86
template <int Count>
class Sse2Path {
 public:
  explicit Sse2Path(const std::array<char, 3>& w)
      : w0_(_mm_set1_epi8(w[0])), w1_(_mm_set1_epi8(w[1])), w2_(_mm_set1_epi8(w[2])) {}

  std::uint64_t lineEnds(const char* block) const {
    return bitsWhere(block, [](__m128i bytes) {
      return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    });
  }
  std::uint64_t stops(const char* block) const {
    __m128i parts[4];
    for (int part = 0; part < 4; ++part) parts[part] = stopsIn(block + 16 * part);
    // Most blocks have none: one test, not four bit masks put together.
    __m128i any = _mm_or_si128(_mm_or_si128(parts[0], parts[1]), _mm_or_si128(parts[2], parts[3]));
    if (_mm_movemask_epi8(any) == 0) return 0;
    std::uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
      bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(parts[part])))
              << (16 * part);
    }
    return bits;
  }
  bool mayStopInTwo(const char* blocks) const {
    __m128i any = stopsIn(blocks);
    for (std::size_t at = 16; at < 2 * Block; at += 16)
      any = _mm_or_si128(any, stopsIn(blocks + at));
    return _mm_movemask_epi8(any) != 0;
  }
  std::uint64_t stopsAtDataStart(const char* block) const {
    return bitsWhere(block, [this](__m128i bytes) {
      return _mm_or_si128(wantedIn(bytes), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(CtrlZ)));
    });
  }

 private:
  __m128i wantedIn(__m128i bytes) const {
    __m128i is = _mm_cmpeq_epi8(bytes, w0_);
    if constexpr (Count > 1) is = _mm_or_si128(is, _mm_cmpeq_epi8(bytes, w1_));
    if constexpr (Count > 2) is = _mm_or_si128(is, _mm_cmpeq_epi8(bytes, w2_));
    return is;
  }
  __m128i stopsIn(const char* at) const {
    __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
    __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1));
    __m128i mayEndLine = _mm_cmpgt_epi8(_mm_set1_epi8(CtrlZ + 1), before);
    return _mm_or_si128(_mm_and_si128(mayEndLine, wantedIn(bytes)),
                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(CtrlZ)));
  }
  /// The bits of test(bytes) over the block's four parts.
  template <class Test>
  static std::uint64_t bitsWhere(const char* block, Test test) {
    std::uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
      __m128i is = test(_mm_load_si128(reinterpret_cast<const __m128i*>(block + 16 * part)));
      bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(is)))
              << (16 * part);
    }
    return bits;
  }

  __m128i w0_, w1_, w2_;
};
#endif

using SkipFunction = SkipResult (*)(const char*, std::size_t, std::size_t, const LineStarts&,
                                    std::size_t);

/// The function of a path for 1, 2 or 3 distinct wanted bytes.
SkipFunction skipFunction(ScanPath path, int count) {
  switch (path) {
#ifdef NETLOOM_X86
    case ScanPath::Avx2:
      return skipToWantedLineStartAvx2;
    case ScanPath::Sse2:
      return count == 1   ? skipLoop<Sse2Path<1>>
             : count == 2 ? skipLoop<Sse2Path<2>>
                          : skipLoop<Sse2Path<3>>;
#endif
    default:
      return count == 1   ? skipLoop<PlainPath<1>>
             : count == 2 ? skipLoop<PlainPath<2>>
                          : skipLoop<PlainPath<3>>;
  }
}

ScanPath widestPath() {
#ifdef NETLOOM_X86
  // The compiler's runtime asks the processor, and the system whether it
  // saves the AVX registers; the same test with every compiler and C library.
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

LineStarts::LineStarts(std::initializer_list<std::string_view> beginnings) {
  for (std::string_view beginning : beginnings) {
    if (beginning.empty() || beginningCount_ == MaxBytes) continue;
    beginnings_[beginningCount_++] = beginning;
    auto first = static_cast<unsigned char>(beginning[0]);
    if (table_[first]) continue;
    table_[first] = true;
    padded_[static_cast<std::size_t>(count_++)] = beginning[0];
  }
  for (int i = count_; i < static_cast<int>(MaxBytes); ++i) {
    padded_[static_cast<std::size_t>(i)] = count_ > 0 ? padded_[0] : '\0';
  }
}

ScanPath chosenScanPath() { return currentPath(); }

std::vector<ScanPath> availableScanPaths() {
  std::vector<ScanPath> paths{ScanPath::Plain};
  ScanPath widest = widestPath();
  if (widest != ScanPath::Plain) paths.push_back(ScanPath::Sse2);
  if (widest == ScanPath::Avx2) paths.push_back(ScanPath::Avx2);
  return paths;
}

void forceScanPath(ScanPath path) { currentPath() = path; }

SkipResult skipToWantedLineStart(ScanPath path, const char* data, std::size_t from, std::size_t end,
                                 const LineStarts& wanted, std::size_t maxLine) {
  return skipFunction(path, wanted.count() > 0 ? wanted.count() : 1)(data, from, end, wanted,
                                                                     maxLine);
}

SkipResult skipToWantedLineStart(const char* data, std::size_t from, std::size_t end,
                                 const LineStarts& wanted, std::size_t maxLine) {
  return skipToWantedLineStart(currentPath(), data, from, end, wanted, maxLine);
}

}  // namespace netloom
