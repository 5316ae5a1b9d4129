#ifndef NETLOOM_TEXT_LEADING_NUMBER_H_
#define NETLOOM_TEXT_LEADING_NUMBER_H_

#include <string_view>

namespace netloom {

/// The number a text begins with, as a single-precision value: leading
/// blanks, TABs and LFs skipped; sign, digits, one point, an E/D exponent;
/// or a '&' radix form read as a signed 16-bit value. The first other
/// character ends it; no number gives 0. Never fails, never reads past the
/// text. A value beyond the single range gives the largest single value
/// with its sign.
float leadingNumber(std::string_view text);

}  // namespace netloom

#endif  // NETLOOM_TEXT_LEADING_NUMBER_H_
