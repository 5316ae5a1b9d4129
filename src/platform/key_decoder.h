#ifndef NETLOOM_PLATFORM_KEY_DECODER_H_
#define NETLOOM_PLATFORM_KEY_DECODER_H_

#include <deque>
#include <string_view>

#include "platform/platform.h"

namespace netloom {

/// Turns the bytes of one terminal read into keys: ESC [ ... final byte and
/// ESC O x (arrow and function keys) are one other key; a lone ESC is Esc.
void decodeTerminalKeys(std::string_view bytes, std::deque<Key>& keys);

/// Typed-ahead bytes from a file or pipe: one byte one key.
void decodeStreamKeys(std::string_view bytes, std::deque<Key>& keys);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_KEY_DECODER_H_
