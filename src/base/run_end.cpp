#include "base/run_end.h"

namespace netloom {

void endRun() { throw RunEnd{0}; }

void stopWithError(ErrorNumber number, Location location) { throw ErrorStop{number, location}; }

}  // namespace netloom
