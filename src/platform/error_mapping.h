#ifndef NETLOOM_PLATFORM_ERROR_MAPPING_H_
#define NETLOOM_PLATFORM_ERROR_MAPPING_H_

#include "base/error_numbers.h"

namespace netloom {

/// The one place where a system error code becomes an error number.
/// directoryMissing tells a missing file (53) from a missing path (76).
ErrorNumber errorNumberForErrno(int errnoValue, bool directoryMissing = false);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_ERROR_MAPPING_H_
