#ifndef NETLOOM_TEXT_CP437_H_
#define NETLOOM_TEXT_CP437_H_

#include <string>

namespace netloom {

/// The code page 437 glyph the byte shows as, in UTF-8, ready to write to a
/// terminal or log.
const std::string& glyphUtf8(unsigned char byte);

}  // namespace netloom

#endif  // NETLOOM_TEXT_CP437_H_
