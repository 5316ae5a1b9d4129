/*
 * Turns the start of a text into a single-precision number without ever failing. leadingNumber
 * skips blanks and hands the rest to one of two readers: radixNumber for '&' forms, decimalNumber
 * for everything else. Both stop at the first character that does not fit and give 0 when they
 * found no digit.
 */
#include "text/leading_number.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace netloom {

namespace {

// Once the exponent reaches this it stops growing, so it stays below a million however many digits
// follow, and adding the scale cannot overflow.
constexpr int ExponentLimit = 99999;  // far beyond any single value

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  // Larger than every radix used, so any other character ends the digit loop.
  return 99;
}

float radixNumber(std::string_view text) {
  std::size_t i = 1;  // behind the '&'
  int radix = 8;
  if (i < text.size()) {
    switch (text[i]) {
      case 'H':
      case 'h':
        radix = 16;
        ++i;
        break;
      case 'B':
      case 'b':
        radix = 2;
        ++i;
        break;
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        // The letter is only skipped, since the radix is already 8: "&O17" and "&17" both give 15.
        ++i;
        break;
      default:
        break;
    }
  }
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (; i < text.size() && digitValue(text[i]) < radix; ++i) {
    anyDigit = true;
    value =
        value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(digitValue(text[i]));
    // Leaving at the first value above 16 bits also keeps the 32-bit product from wrapping.
    if (value > 0xFFFF) return 0;
  }
  if (!anyDigit) return 0;
  // The 16 bits are read as signed: &HFFFF gives -1 and &H8000 gives -32768.
  return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

float decimalNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // "2.5D2" leaves digits "25" and scale -1; with exponent 2 it is converted as "25e1", which is
  // 250.
  std::string digits;  // mantissa digits, leading zeros dropped
  int scale = 0;       // the value is digits * 10^scale before the exponent
  bool anyDigit = false, seenPoint = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) {
      anyDigit = true;
      if (seenPoint) --scale;
      if (c != '0' || !digits.empty()) digits += c;
      // Leading zeros after the point still shift the scale.
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    for (; i < text.size() && isDigit(text[i]); ++i) {
      if (exponent < ExponentLimit) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Zero has to leave here, because the order computed below is meaningful only with a nonzero
  // first digit.
  if (digits.empty()) return negative ? -0.0f : 0.0f;

  long totalExponent = exponent + scale;
  std::string decimal = digits + "e" + std::to_string(totalExponent);
  float value = 0;
  // Converting the decimal text straight to float rounds once; a detour through double could round
  // twice.
  auto result = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // The magnitude's order tells overflow from underflow.
    long order = totalExponent + static_cast<long>(digits.size());
    // from_chars reports both cases alike and leaves value unset. "1E39" has order 40 and gives
    // the largest single, "1E-50" has order -49 and gives 0.
    value = order > 0 ? std::numeric_limits<float>::max() : 0.0f;
  }
  return negative ? -value : value;
}

}  // namespace

float leadingNumber(std::string_view text) {
  std::size_t start = 0;
  // A carriage return is not skipped, so "\r24" gives 0.
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  text.remove_prefix(start);
  if (!text.empty() && text[0] == '&') return radixNumber(text);
  return decimalNumber(text);
}

}  // namespace netloom
