/*
 * Provides substring, search, append and upper-case operations on byte strings with positions
 * counted from 1. Arguments that are too small stop the run, while those past the end are cut to
 * the text or give an empty result. The part functions return views into the caller's text, so
 * that text must outlive them. Both upper-case functions and the comparison rest on upperCaseByte
 * and so follow one rule.
 */
#include "text/text_ops.h"

#include "base/run_end.h"

namespace netloom {

namespace {

void requireAtLeast(int value, int minimum, Location location) {
  if (value < minimum) stopWithError(ErrorNumber::IllegalCall, location);
}

int length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

int findText(std::string_view text, std::string_view pattern, int start) {
  requireAtLeast(start, 1, Location::FindText);
  // An empty text gives 0 even for an empty pattern, as does a start just behind the last byte,
  // where the search itself would report a match.
  if (text.empty() || start > length(text)) return 0;
  std::size_t found = text.find(pattern, static_cast<std::size_t>(start - 1));
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string_view leftPart(std::string_view text, int n) {
  requireAtLeast(n, 0, Location::LeftPart);
  // substr cuts a count that is too large, so n may exceed the length.
  return text.substr(0, static_cast<std::size_t>(n));
}

std::string_view rightPart(std::string_view text, int n) {
  requireAtLeast(n, 0, Location::RightPart);
  // Without this the unsigned subtraction below would wrap for n beyond the length.
  if (n >= length(text)) return text;
  return text.substr(text.size() - static_cast<std::size_t>(n));
}

std::string_view textFrom(std::string_view text, int p) {
  requireAtLeast(p, 1, Location::TextFrom);
  // substr throws when it starts beyond the end, so such positions must return first.
  if (p > length(text)) return {};
  return text.substr(static_cast<std::size_t>(p - 1));
}

std::string_view midText(std::string_view text, int p, int n) {
  requireAtLeast(p, 1, Location::MidText);
  requireAtLeast(n, 0, Location::MidText);
  if (p > length(text)) return {};
  return text.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

void appendText(std::string& target, std::string_view piece) {
  // A result of exactly MaxTextLength is allowed. Checking before the append leaves target
  // unchanged when the run stops.
  if (target.size() + piece.size() > MaxTextLength) {
    stopWithError(ErrorNumber::TextTooLong, Location::AppendText);
  }
  target.append(piece);
}

unsigned char upperCaseByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  // These are code page 437 bytes, so UTF-8 text would not be converted properly here.
  switch (c) {
    case 0x84:
      return 0x8E;  // a umlaut
    case 0x94:
      return 0x99;  // o umlaut
    case 0x81:
      return 0x9A;  // u umlaut
    case 0x82:
      return 0x90;  // e acute
    case 0xA4:
      return 0xA5;  // n tilde
    case 0x86:
      return 0x8F;  // a ring
    case 0x87:
      return 0x80;  // c cedilla
    default:
      return c;
  }
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(upperCaseByte(static_cast<unsigned char>(c)));
  return result;
}

bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
  // Upper-casing maps one byte to one byte, so texts of different length can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperCaseByte(static_cast<unsigned char>(a[i])) !=
        upperCaseByte(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace netloom
