// The AVX2 path of the line-start scan, compiled for AVX2 on its own: it
// runs only where the processor has AVX2 (see chosenScanPath).
#include <immintrin.h>

#include "files/line_start_loop.h"

namespace netloom {

namespace {

template <int Count>
class Avx2Path {
 public:
  explicit Avx2Path(const std::array<char, 3>& w)
      : w0_(_mm256_set1_epi8(w[0])), w1_(_mm256_set1_epi8(w[1])), w2_(_mm256_set1_epi8(w[2])) {}

  BlockMasks masks(const char* block) const {
    BlockMasks m{0, 0, 0};
    for (int half = 0; half < 2; ++half) {
      __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(block + 32 * half));
      m.lineEnds |= bits(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                         _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))),
                         half);
      m.wanted |= bits(wantedIn(bytes), half);
      m.ctrlZs |= bits(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(CtrlZ)), half);
    }
    return m;
  }
  bool mayHoldStop(const char* stretch) const {
    const __m256i ctrlZ = _mm256_set1_epi8(CtrlZ);
    const __m256i aboveControls = _mm256_set1_epi8(CtrlZ + 1);
    __m256i any = _mm256_setzero_si256();
    for (std::size_t i = 0; i < Stretch; i += 32) {
      __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(stretch + i));
      __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stretch + i - 1));
      __m256i controlBefore = _mm256_cmpgt_epi8(aboveControls, before);
      any = _mm256_or_si256(any, _mm256_and_si256(controlBefore, wantedIn(bytes)));
      any = _mm256_or_si256(any, _mm256_cmpeq_epi8(bytes, ctrlZ));
    }
    return !_mm256_testz_si256(any, any);
  }

 private:
  __m256i wantedIn(__m256i bytes) const {
    __m256i is = _mm256_cmpeq_epi8(bytes, w0_);
    if constexpr (Count > 1) is = _mm256_or_si256(is, _mm256_cmpeq_epi8(bytes, w1_));
    if constexpr (Count > 2) is = _mm256_or_si256(is, _mm256_cmpeq_epi8(bytes, w2_));
    return is;
  }
  static std::uint64_t bits(__m256i is, int half) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(is)))
           << (32 * half);
  }

  __m256i w0_, w1_, w2_;
};

}  // namespace

SkipResult skipToWantedLineStartAvx2(const char* data, std::size_t from, std::size_t end,
                                     const LineStarts& wanted, std::size_t maxLine) {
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
