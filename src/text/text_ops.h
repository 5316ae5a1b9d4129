#ifndef NETLOOM_TEXT_TEXT_OPS_H_
#define NETLOOM_TEXT_TEXT_OPS_H_

#include <string>
#include <string_view>

namespace netloom {

/// No text of the system may grow beyond this many bytes (error 15).
inline constexpr std::size_t MaxTextLength = 32750;

// Texts are byte strings, positions count from 1. A position below 1 or a
// negative length stops the run with error 5; the operation names itself as
// the failing step in the error report.

/// Position of the first occurrence of pattern at or after start, 0 if none.
int findText(std::string_view text, std::string_view pattern, int start);
std::string_view leftPart(std::string_view text, int n);
std::string_view rightPart(std::string_view text, int n);
std::string_view textFrom(std::string_view text, int p);
std::string_view midText(std::string_view text, int p, int n);

/// Appends piece to target; a result beyond MaxTextLength stops with error 15.
void appendText(std::string& target, std::string_view piece);

/// a-z and the seven code page 437 letters with capitals; other bytes stay.
unsigned char upperCaseByte(unsigned char c);
std::string upperCase(std::string_view text);
/// Equal under the upper-case rule (used for file names).
bool sameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace netloom

#endif  // NETLOOM_TEXT_TEXT_OPS_H_
