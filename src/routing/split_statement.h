#ifndef NETLOOM_ROUTING_SPLIT_STATEMENT_H_
#define NETLOOM_ROUTING_SPLIT_STATEMENT_H_

#include <string>
#include <string_view>
#include <vector>

namespace netloom {

/// A route statement as lines of at most limit characters, for mailers that
/// read only so much of a line: each line is the statement's head (the
/// verb, its blank and the via) and, each behind a blank, as many of its
/// targets as fit, at least one.
std::vector<std::string> splitRouteStatement(std::string_view head,
                                             const std::vector<std::string>& targets, float limit);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_SPLIT_STATEMENT_H_
