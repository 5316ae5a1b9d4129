#ifndef NETLOOM_TEXT_NUMBER_TEXT_H_
#define NETLOOM_TEXT_NUMBER_TEXT_H_

#include <string>

namespace netloom {

/// A number's display text: a sign position (blank or "-"), then up to seven
/// significant digits, no trailing blank. 37 gives " 37", 0.5 gives " .5",
/// 10,000,000 gives " 1E+07".
std::string numberText(float x);

/// numberText without its sign position (37 gives "37", -5 gives "5").
std::string bareNumberText(float x);

}  // namespace netloom

#endif  // NETLOOM_TEXT_NUMBER_TEXT_H_
