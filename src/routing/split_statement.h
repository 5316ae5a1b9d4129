#ifndef NETLOOM_ROUTING_SPLIT_STATEMENT_H_
#define NETLOOM_ROUTING_SPLIT_STATEMENT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace netloom {

/// A route statement as lines of at most limit characters, for mailers that
/// read only so much of a line: each line is the statement's head (the
/// verb, its blank and the via) and as many of its targets (the
/// blank-separated words after the head) as fit, at least one. A statement
/// within the limit, or a limit below 1, gives the statement unchanged.
std::vector<std::string> splitRouteStatement(std::string_view statement, std::size_t headLength,
                                             float limit);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_SPLIT_STATEMENT_H_
