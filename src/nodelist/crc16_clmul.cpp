// CRC-16/XMODEM by carry-less multiplication: compiled for PCLMULQDQ and
// SSSE3, called only where the processor has them.
#include "nodelist/crc16_paths.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>
#include <string_view>

namespace netloom {

namespace {

/// x^k modulo the polynomial x^16 + x^12 + x^5 + 1.
constexpr std::uint64_t powerOfX(int k) {
  std::uint32_t r = 1;
  for (int i = 0; i < k; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= 0x11021;
  }
  return r;
}

/// The 128-bit value times x^(far + 64) for its high half and x^far for
/// its low half, modulo the polynomial: it moves 'far' bits on.
inline __m128i fold(__m128i value, __m128i constants) {
  return _mm_xor_si128(_mm_clmulepi64_si128(value, constants, 0x11),
                       _mm_clmulepi64_si128(value, constants, 0x00));
}

/// The constants of fold for moving `far` bits on, worked out once.
template <int Far>
inline __m128i constantsFor() {
  constexpr auto high = static_cast<long long>(powerOfX(Far + 64));
  constexpr auto low = static_cast<long long>(powerOfX(Far));
  return _mm_set_epi64x(high, low);
}

}  // namespace

std::uint16_t crc16Clmul(std::uint16_t crc, std::string_view bytes) {
  constexpr std::size_t Block = 16, Step = 4 * Block;
  if (bytes.size() < 2 * Step) return crc16Table(crc, bytes);
  // The first byte is the highest power of x: each block byte-reversed.
  const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const char* p = bytes.data();
  auto load = [&reverse](const char* at) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), reverse);
  };
  // Four lanes of one block each, moved 512 bits on per step of four
  // blocks, so that the multiplications of the lanes overlap. A CRC to go
  // on from is a difference in the first two bytes.
  __m128i a =
      _mm_xor_si128(load(p), _mm_set_epi64x(static_cast<long long>(std::uint64_t{crc} << 48), 0));
  __m128i b = load(p + Block), c = load(p + 2 * Block), d = load(p + 3 * Block);
  const __m128i step = constantsFor<Step * 8>();
  std::size_t done = Step;
  for (; bytes.size() - done >= Step; done += Step) {
    const char* at = p + done;
    a = _mm_xor_si128(fold(a, step), load(at));
    b = _mm_xor_si128(fold(b, step), load(at + Block));
    c = _mm_xor_si128(fold(c, step), load(at + 2 * Block));
    d = _mm_xor_si128(fold(d, step), load(at + 3 * Block));
  }
  // The lanes joined where the last one ends.
  __m128i joined = _mm_xor_si128(
      _mm_xor_si128(fold(a, constantsFor<3 * Block * 8>()), fold(b, constantsFor<2 * Block * 8>())),
      _mm_xor_si128(fold(c, constantsFor<Block * 8>()), d));
  // What is left is congruent to the bytes so far: their CRC is that of
  // its 16 bytes, first byte highest.
  alignas(16) unsigned char value[Block];
  _mm_store_si128(reinterpret_cast<__m128i*>(value), _mm_shuffle_epi8(joined, reverse));
  std::uint16_t sofar = crc16Table(0, std::string_view(reinterpret_cast<char*>(value), Block));
  return crc16Table(sofar, bytes.substr(done));
}

}  // namespace netloom
#endif
