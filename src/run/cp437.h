#ifndef NETLOOM_RUN_CP437_H_
#define NETLOOM_RUN_CP437_H_

#include <string>

namespace netloom {

/// The Unicode code point of the code page 437 glyph the byte shows as.
char16_t glyphCodePoint(unsigned char byte);
/// The same glyph as UTF-8, ready to write to a terminal or log.
const std::string& glyphUtf8(unsigned char byte);

}  // namespace netloom

#endif  // NETLOOM_RUN_CP437_H_
