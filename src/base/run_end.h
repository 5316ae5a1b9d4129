#ifndef NETLOOM_BASE_RUN_END_H_
#define NETLOOM_BASE_RUN_END_H_

#include <string>
#include <string_view>

#include "base/error_numbers.h"

namespace netloom {

// Every end of a run but the normal one unwinds to runProgram as one of
// these, so destructors close the files, restore the terminal and end an
// unfinished console row. A run that ends normally returns.

/// A fatal end (a message, Esc); the console output is already shown.
struct RunEnd {
  int exitStatus;
};

/// An error stop; runProgram shows the report.
struct ErrorStop {
  ErrorNumber number;
  Location location;
  std::string file;  // the file concerned, empty when none
};

/// Ends the run with the error report for number at location, naming the
/// file concerned when one is given. Does not return.
[[noreturn]] void stopWithError(ErrorNumber number, Location location, std::string_view file = {});

}  // namespace netloom

#endif  // NETLOOM_BASE_RUN_END_H_
