/*
 * Throws an ErrorStop with its own copy of the file name, so the name outlives the unwinding.
 */
#include "base/run_end.h"

namespace netloom {

void stopWithError(ErrorNumber number, Location location, std::string_view file) {
  throw ErrorStop{number, location, std::string(file)};
}

}  // namespace netloom
