// The AVX2 path of the line-start scan, compiled for AVX2 on its own: it
// runs only where the processor has AVX2 (see chosenScanPath).
#include <immintrin.h>

#include "files/line_start_loop.h"

namespace netloom {

namespace {

/// Wanted bytes below 0x80 whose low four bits all differ can be told by
/// one table look-up: byte == table[byte & 15].
bool tellableByTable(const std::array<char, 3>& w, int count) {
  unsigned lowSeen = 0;
  for (int i = 0; i < count; ++i) {
    auto byte = static_cast<unsigned char>(w[static_cast<std::size_t>(i)]);
    if (byte >= 0x80 || (lowSeen & (1u << (byte & 15))) != 0) return false;
    lowSeen |= 1u << (byte & 15);
  }
  return true;
}

/// Count is how many distinct wanted bytes there are (1 to 3), or 0 for a
/// table look-up in place of one compare each (see tellableByTable).
template <int Count>
class Avx2Path {
 public:
  explicit Avx2Path(const std::array<char, 3>& w)
      : w0_(_mm256_set1_epi8(w[0])),
        w1_(_mm256_set1_epi8(w[1])),
        w2_(_mm256_set1_epi8(w[2])),
        table_(Count == 0 ? lookUpTable(w) : _mm256_setzero_si256()),
        ctrlZ_(_mm256_set1_epi8(CtrlZ)),
        aboveControls_(_mm256_set1_epi8(CtrlZ + 1)) {
    // Opaque to the optimizer, which would otherwise turn the one signed
    // compare into a minimum and a compare, and build the constants anew in
    // the loop.
    asm("" : "+x"(ctrlZ_), "+x"(aboveControls_));
  }

  std::uint64_t lineEnds(const char* block) const {
    return bitsWhere(block, [](__m256i bytes) {
      return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                             _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')));
    });
  }
  std::uint64_t stops(const char* block) const {
    __m256i low = stopsIn(block), high = stopsIn(block + 32);
    // Most blocks have none: one test, not two bit masks put together.
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) return 0;
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
  }
  bool mayStopInTwo(const char* blocks) const {
    __m256i any = _mm256_or_si256(_mm256_or_si256(stopsIn(blocks), stopsIn(blocks + 32)),
                                  _mm256_or_si256(stopsIn(blocks + 64), stopsIn(blocks + 96)));
    return !_mm256_testz_si256(any, any);
  }
  std::uint64_t stopsAtDataStart(const char* block) const {
    return bitsWhere(block, [this](__m256i bytes) {
      return _mm256_or_si256(wantedIn(bytes), _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(CtrlZ)));
    });
  }

 private:
  __m256i wantedIn(__m256i bytes) const {
    // A byte from 0x80 on looks up 0, which it is not.
    if constexpr (Count == 0) return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table_, bytes), bytes);
    __m256i is = _mm256_cmpeq_epi8(bytes, w0_);
    if constexpr (Count > 1) is = _mm256_or_si256(is, _mm256_cmpeq_epi8(bytes, w1_));
    if constexpr (Count > 2) is = _mm256_or_si256(is, _mm256_cmpeq_epi8(bytes, w2_));
    return is;
  }
  __m256i stopsIn(const char* at) const {
    __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
    __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 1));
    __m256i mayEndLine = _mm256_cmpgt_epi8(aboveControls_, before);
    return _mm256_or_si256(_mm256_and_si256(mayEndLine, wantedIn(bytes)),
                           _mm256_cmpeq_epi8(bytes, ctrlZ_));
  }
  /// The bits of test(bytes) over the block's two halves.
  template <class Test>
  static std::uint64_t bitsWhere(const char* block, Test test) {
    std::uint64_t bits = 0;
    for (int half = 0; half < 2; ++half) {
      __m256i is = test(_mm256_load_si256(reinterpret_cast<const __m256i*>(block + 32 * half)));
      bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(is)))
              << (32 * half);
    }
    return bits;
  }

  /// Each wanted byte at its low four bits; elsewhere a byte from 0x80 on,
  /// which no byte looking it up is.
  static __m256i lookUpTable(const std::array<char, 3>& w) {
    alignas(32) std::array<unsigned char, 32> table{};
    for (unsigned i = 0; i < 16; ++i) table[i] = static_cast<unsigned char>(0x80 | i);
    for (char c : w) table[static_cast<unsigned char>(c) & 15] = static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 16; ++i) table[16 + i] = table[i];  // the same in both lanes
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(table.data()));
  }

  __m256i w0_, w1_, w2_;
  __m256i table_;
  __m256i ctrlZ_, aboveControls_;
};

}  // namespace

SkipResult skipToWantedLineStartAvx2(const char* data, std::size_t from, std::size_t end,
                                     const LineStarts& wanted, std::size_t maxLine) {
  if (wanted.count() > 1 && tellableByTable(wanted.padded(), wanted.count())) {
    return skipLoop<Avx2Path<0>>(data, from, end, wanted, maxLine);
  }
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
