#ifndef NETLOOM_CONSOLE_WRAP_ROW_H_
#define NETLOOM_CONSOLE_WRAP_ROW_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace netloom {

/// The text as rows of at most width cells, broken at blanks, so that no
/// address, number or other word is cut; every row after the first starts
/// with indent blanks. Only a word longer than a whole row is cut. The
/// blanks at a break are dropped, all others kept.
std::vector<std::string> wrapRow(std::string_view text, std::size_t indent = 2,
                                 std::size_t width = ScreenWidth);

/// Shows the rows of wrapRow(text), each on a row of its own; a row of the
/// full width ends by itself.
void showWrapped(Console& console, std::string_view text);

}  // namespace netloom

#endif  // NETLOOM_CONSOLE_WRAP_ROW_H_
