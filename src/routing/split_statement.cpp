/*
 * Packs targets onto lines in order, each line starting with the same head; without targets the
 * head alone is the one line.
 */
#include "routing/split_statement.h"

namespace netloom {

std::vector<std::string> splitRouteStatement(std::string_view head,
                                             const std::vector<std::string>& targets, float limit) {
  std::vector<std::string> lines;
  std::string line(head);
  bool lineHasTarget = false;
  for (const std::string& target : targets) {
    // A line's first target goes in unchecked, so one too long for the limit still gets written.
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
