// The AVX2 path of the line-start scan, compiled for AVX2 on its own: it
// runs only where the processor has AVX2 (see chosenScanPath).
#include <immintrin.h>

#include "files/line_start_loop.h"

namespace netloom {

namespace {

template <int Count>
struct Avx2Path {
  static __m256i wantedIn(__m256i bytes, const std::array<char, 3>& w) {
    __m256i is = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(w[0]));
    if constexpr (Count > 1)
      is = _mm256_or_si256(is, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(w[1])));
    if constexpr (Count > 2)
      is = _mm256_or_si256(is, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(w[2])));
    return is;
  }
  static __m256i endsIn(__m256i bytes) {
    return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                           _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')));
  }
  static std::uint64_t bits(__m256i is, int half) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(is)))
           << (32 * half);
  }
  static BlockMasks masks(const char* block, const std::array<char, 3>& w) {
    BlockMasks m{0, 0};
    for (int half = 0; half < 2; ++half) {
      __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(block + 32 * half));
      m.lineEnds |= bits(endsIn(bytes), half);
      m.wanted |= bits(wantedIn(bytes, w), half);
    }
    return m;
  }
  static StretchSummary summary(const char* stretch, const std::array<char, 3>& w) {
    __m256i starts = _mm256_setzero_si256(), anyEnds = _mm256_setzero_si256();
    __m256i previous = endsIn(_mm256_load_si256(reinterpret_cast<const __m256i*>(stretch - 32)));
    for (std::size_t i = 0; i < Stretch; i += 32) {
      __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(stretch + i));
      __m256i ends = endsIn(bytes);
      // The line-end flags moved on by one byte, across the two lanes.
      __m256i behind =
          _mm256_alignr_epi8(ends, _mm256_permute2x128_si256(previous, ends, 0x21), 15);
      starts = _mm256_or_si256(starts, _mm256_and_si256(behind, wantedIn(bytes, w)));
      anyEnds = _mm256_or_si256(anyEnds, ends);
      previous = ends;
    }
    return {!_mm256_testz_si256(starts, starts), !_mm256_testz_si256(anyEnds, anyEnds)};
  }
};

}  // namespace

std::size_t skipToWantedLineStartAvx2(const char* data, std::size_t from, std::size_t end,
                                      const FirstBytes& wanted, std::size_t maxLine) {
  switch (wanted.count()) {
    case 2:
      return skipLoop<Avx2Path<2>>(data, from, end, wanted, maxLine);
    case 3:
      return skipLoop<Avx2Path<3>>(data, from, end, wanted, maxLine);
    default:
      return skipLoop<Avx2Path<1>>(data, from, end, wanted, maxLine);
  }
}

}  // namespace netloom
