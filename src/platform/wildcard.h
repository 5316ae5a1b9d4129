#ifndef NETLOOM_PLATFORM_WILDCARD_H_
#define NETLOOM_PLATFORM_WILDCARD_H_

#include <string_view>

namespace netloom {

/// DOS-style match ignoring letter case: '?' one character, '*' any run;
/// NAME.* also matches NAME without extension, so * and *.* match every name.
bool matchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_WILDCARD_H_
