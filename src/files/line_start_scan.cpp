#include "files/line_start_scan.h"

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
                                     const FirstBytes& wanted, std::size_t maxLine);
#endif

namespace {

// Each path gives the exact masks of one block and the quick test of one
// stretch; Count is how many distinct wanted bytes there are (1 to 3).

template <int Count>
struct PlainPath {
  static bool isWanted(char c, const std::array<char, 3>& w) {
    return c == w[0] || (Count > 1 && c == w[1]) || (Count > 2 && c == w[2]);
  }
  static BlockMasks masks(const char* block, const std::array<char, 3>& w) {
    BlockMasks m{0, 0, 0};
    for (std::size_t i = 0; i < Block; ++i) {
      m.lineEnds |= static_cast<std::uint64_t>(isLineEnd(block[i])) << i;
      m.wanted |= static_cast<std::uint64_t>(isWanted(block[i], w)) << i;
      m.ctrlZs |= static_cast<std::uint64_t>(block[i] == CtrlZ) << i;
    }
    return m;
  }
  static bool anyWantedOrCtrlZ(const char* stretch, const std::array<char, 3>& w) {
    bool any = false;
    for (std::size_t i = 0; i < Stretch; ++i) any |= isWanted(stretch[i], w) || stretch[i] == CtrlZ;
    return any;
  }
};

#ifdef NETLOOM_X86
template <int Count>
struct Sse2Path {
  static __m128i wantedIn(__m128i bytes, const std::array<char, 3>& w) {
    __m128i is = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(w[0]));
    if constexpr (Count > 1) is = _mm_or_si128(is, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(w[1])));
    if constexpr (Count > 2) is = _mm_or_si128(is, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(w[2])));
    return is;
  }
  static std::uint64_t bits(__m128i is, int part) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(is)))
           << (16 * part);
  }
  static BlockMasks masks(const char* block, const std::array<char, 3>& w) {
    BlockMasks m{0, 0, 0};
    for (int part = 0; part < 4; ++part) {
      __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
      m.lineEnds |= bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                         part);
      m.wanted |= bits(wantedIn(bytes, w), part);
      m.ctrlZs |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(CtrlZ)), part);
    }
    return m;
  }
  static bool anyWantedOrCtrlZ(const char* stretch, const std::array<char, 3>& w) {
    __m128i any = _mm_setzero_si128();
    for (std::size_t i = 0; i < Stretch; i += 16) {
      __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(stretch + i));
      any = _mm_or_si128(any, _mm_or_si128(wantedIn(bytes, w),
                                           _mm_cmpeq_epi8(bytes, _mm_set1_epi8(CtrlZ))));
    }
    return _mm_movemask_epi8(any) != 0;
  }
};

#endif

template <class Path>
SkipResult skipOn(const char* data, std::size_t from, std::size_t end, const FirstBytes& wanted,
                  std::size_t maxLine) {
  return skipLoop<Path>(data, from, end, wanted, maxLine);
}

using SkipFunction = SkipResult (*)(const char*, std::size_t, std::size_t, const FirstBytes&,
                                    std::size_t);

/// The function of a path for 1, 2 or 3 distinct wanted bytes.
SkipFunction skipFunction(ScanPath path, int count) {
  switch (path) {
#ifdef NETLOOM_X86
    case ScanPath::Avx2:
      return skipToWantedLineStartAvx2;
    case ScanPath::Sse2:
      return count == 1   ? skipOn<Sse2Path<1>>
             : count == 2 ? skipOn<Sse2Path<2>>
                          : skipOn<Sse2Path<3>>;
#endif
    default:
      return count == 1   ? skipOn<PlainPath<1>>
             : count == 2 ? skipOn<PlainPath<2>>
                          : skipOn<PlainPath<3>>;
  }
}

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
  for (char c : bytes.substr(0, MaxBytes)) {
    if (table_[static_cast<unsigned char>(c)]) continue;
    table_[static_cast<unsigned char>(c)] = true;
    padded_[static_cast<std::size_t>(count_++)] = c;
  }
  for (int i = count_; i < static_cast<int>(MaxBytes); ++i) {
    padded_[static_cast<std::size_t>(i)] = count_ > 0 ? padded_[0] : '\0';
  }
}

ScanPath chosenScanPath() { return currentPath(); }

void forceScanPath(ScanPath path) { currentPath() = path; }

SkipResult skipToWantedLineStart(ScanPath path, const char* data, std::size_t from,
                                 std::size_t end, const FirstBytes& wanted, std::size_t maxLine) {
  return skipFunction(path, wanted.count() > 0 ? wanted.count() : 1)(data, from, end, wanted,
                                                                     maxLine);
}

SkipResult skipToWantedLineStart(const char* data, std::size_t from, std::size_t end,
                                 const FirstBytes& wanted, std::size_t maxLine) {
  return skipToWantedLineStart(currentPath(), data, from, end, wanted, maxLine);
}

}  // namespace netloom
