/*
 * Walks pattern and name together in one loop; on a mismatch it returns to the last '*' and lets
 * that take one more character. The whole pattern is tried first, then, for a name without a dot,
 * the pattern without its ".*".
 */
#include "platform/wildcard.h"

#include "text/text_ops.h"

namespace netloom {

namespace {

bool sameLetter(char a, char b) {
  return upperCaseByte(static_cast<unsigned char>(a)) ==
         upperCaseByte(static_cast<unsigned char>(b));
}

// Greedy matching with one backtrack point for the last '*': linear enough
// for directory names and never recursive.
bool globMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // For *AB against AAB, the mismatch at the second A moves resumeAt to 1, where AB fits.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (globMatch(pattern, name)) return true;
  if (pattern.ends_with(".*") && name.find('.') == std::string_view::npos) {
    return globMatch(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

}  // namespace netloom
