#ifndef NETLOOM_FILES_LINE_END_MASK_H_
#define NETLOOM_FILES_LINE_END_MASK_H_

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace netloom {

inline constexpr std::size_t LineEndBlock = 64;
/// The first Ctrl-Z ends the data of a file: nothing behind it is read.
inline constexpr char CtrlZ = 0x1A;

/// Bit i is set when block[i] ends a line: a CR, a LF, or a Ctrl-Z (which
/// ends the data, and so its last line), for the first `valid` of the 64
/// bytes; the rest never count. block must be 16-byte aligned and readable
/// for all 64 bytes. One pass over whole blocks finds every line end, so a
/// line costs a bit scan rather than a search of its own.
inline std::uint64_t lineEndMask(const char* block, std::size_t valid) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrlZ = _mm_set1_epi8(CtrlZ);
  for (int part = 0; part < 4; ++part) {
    __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                _mm_cmpeq_epi8(bytes, ctrlZ));
    auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
    mask |= static_cast<std::uint64_t>(bits) << (16 * part);
  }
#else
  for (std::size_t i = 0; i < LineEndBlock; ++i) {
    mask |= static_cast<std::uint64_t>(block[i] == '\r' || block[i] == '\n' || block[i] == CtrlZ)
            << i;
  }
#endif
  if (valid < LineEndBlock) mask &= (std::uint64_t{1} << valid) - 1;
  return mask;
}

}  // namespace netloom

#endif  // NETLOOM_FILES_LINE_END_MASK_H_
