#ifndef NETLOOM_TESTING_REFERENCE_CRC_H_
#define NETLOOM_TESTING_REFERENCE_CRC_H_

#include <cstdint>
#include <string_view>

namespace netloom::testing {

/// CRC-16/XMODEM one bit at a time, straight from the polynomial: the
/// reference the nodelist CRC's fast paths and the tests' edited lists are
/// held to. It shares no code with them.
inline std::uint16_t bitwiseCrc16(std::string_view bytes) {
  unsigned crc = 0;
  for (unsigned char byte : bytes) {
    for (int bit = 7; bit >= 0; --bit) {
      bool top = ((crc >> 15) & 1) != ((byte >> bit) & 1u);
      crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021 : 0);
    }
  }
  return static_cast<std::uint16_t>(crc);
}

}  // namespace netloom::testing

#endif  // NETLOOM_TESTING_REFERENCE_CRC_H_
