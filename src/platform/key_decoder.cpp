/*
 * Decodes input bytes into keys appended to the caller's queue, keeping no state between calls.
 */
#include "platform/key_decoder.h"

namespace netloom {

namespace {
constexpr char Escape = 27;
}

void decodeTerminalKeys(std::string_view bytes, std::deque<Key>& keys) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // An ESC in the last position has nothing after it to form a sequence.
    if (bytes[i] != Escape || i + 1 == bytes.size()) {
      keys.push_back(bytes[i] == Escape ? Key::Esc : Key::Other);
      ++i;
      continue;
    }
    char introducer = bytes[i + 1];
    if (introducer == '[') {
      // Parameters and intermediates run up to a final byte 40h..7Eh.
      std::size_t j = i + 2;
      while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
      keys.push_back(Key::Other);
      // Without a final byte this passes the end, which stops the loop.
      i = j + 1;
    } else if (introducer == 'O') {
      keys.push_back(Key::Other);
      i += 3;
    } else {
      // Consumes the ESC alone; the next byte is decoded afresh.
      keys.push_back(Key::Esc);
      ++i;
    }
  }
}

void decodeStreamKeys(std::string_view bytes, std::deque<Key>& keys) {
  for (char c : bytes) keys.push_back(c == Escape ? Key::Esc : Key::Other);
}

}  // namespace netloom
