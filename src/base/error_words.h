#ifndef NETLOOM_BASE_ERROR_WORDS_H_
#define NETLOOM_BASE_ERROR_WORDS_H_

#include <string>
#include <string_view>

#include "base/error_numbers.h"

namespace netloom {

/// What went wrong, in words, for the row that follows the error report;
/// file names the file concerned, when there is one.
std::string errorWords(ErrorNumber number, std::string_view file);

/// Where a file that was not found was looked for: " in " and the
/// directory, for a name without a directory part; empty otherwise.
std::string errorPlace(ErrorNumber number, std::string_view file, std::string_view directory);

}  // namespace netloom

#endif  // NETLOOM_BASE_ERROR_WORDS_H_
