#include "routing/split_statement.h"

namespace netloom {

std::vector<std::string> splitRouteStatement(std::string_view statement, std::size_t headLength,
                                             float limit) {
  if (limit < 1 || static_cast<float>(statement.size()) <= limit) return {std::string(statement)};
  std::string_view head = statement.substr(0, headLength);
  std::string_view rest = statement.substr(headLength);
  std::vector<std::string> lines;
  std::string line(head);
  bool lineHasTarget = false;
  while (!rest.empty()) {
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    std::string_view target = rest.substr(0, rest.find(' '));
    rest.remove_prefix(target.size());
    if (lineHasTarget && static_cast<float>(line.size() + 1 + target.size()) > limit) {
      lines.push_back(std::move(line));
      line.assign(head);
    }
    line += ' ';
    line += target;
    lineHasTarget = true;
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace netloom
