/*
 * Parses FidoNet addresses from left to right with one position, at, that the small readers share
 * and move forward. parseFtnAddress accepts a text only when that position reaches its end, so
 * trailing blanks or stray characters refuse it. addressSlip explains a refused text by repairing
 * it in one way and parsing it again.
 */
#include "text/ftn_address.h"

#include <algorithm>

namespace netloom {

namespace {

constexpr unsigned long MaxNumber = 65535;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Reads the digits from text[at] on into number; false without a digit or
/// above the limit.
bool readNumber(std::string_view text, std::size_t& at, unsigned& number) {
  std::size_t start = at;
  unsigned long value = 0;
  while (at < text.size() && isDigit(text[at])) {
    value = value * 10 + static_cast<unsigned long>(text[at] - '0');
    // Checking after each digit keeps value at 655359 or less, so a long run of digits cannot
    // overflow. Leading zeros are accepted.
    if (value > MaxNumber) return false;
    ++at;
  }
  number = static_cast<unsigned>(value);
  return at > start;
}

// The position moves only on a match, so an optional part can be tried without losing the place.
bool expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

bool isDomainCharacter(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
         c == '.';
}

}  // namespace

std::string FtnAddress::nodeText() const {
  return std::to_string(zone) + ":" + std::to_string(net) + "/" + std::to_string(node);
}

std::optional<FtnAddress> parseFtnAddress(std::string_view text) {
  FtnAddress address;
  std::size_t at = 0;
  if (!readNumber(text, at, address.zone) || address.zone == 0 || !expect(text, at, ':') ||
      !readNumber(text, at, address.net) || !expect(text, at, '/') ||
      !readNumber(text, at, address.node)) {
    return std::nullopt;
  }
  // Without a '.', point stays 0; with one, a number must follow, so "2:240/0." is refused.
  if (expect(text, at, '.') && !readNumber(text, at, address.point)) return std::nullopt;
  if (expect(text, at, '@')) {
    std::string_view domain = text.substr(at);
    if (domain.empty() || !std::all_of(domain.begin(), domain.end(), isDomainCharacter)) {
      return std::nullopt;
    }
    address.domain.assign(domain);
    at = text.size();
  }
  if (at != text.size()) return std::nullopt;
  return address;
}

std::optional<std::string> addressSlip(std::string_view text) {
  std::string zeros(text);
  std::replace(zeros.begin(), zeros.end(), 'O', '0');
  std::replace(zeros.begin(), zeros.end(), 'o', '0');
  // The comparison keeps an already valid address from being reported as a slip.
  if (zeros != text && parseFtnAddress(zeros)) return "the letter O for a zero";
  // "280/5555" is tried as "1:280/5555". A text with both slips, such as "28O/5555", passes
  // neither trial and gets no hint.
  if (text.find(':') == std::string_view::npos && parseFtnAddress("1:" + std::string(text))) {
    return "no zone";
  }
  return std::nullopt;
}

}  // namespace netloom
