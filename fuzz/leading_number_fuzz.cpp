// leadingNumber on arbitrary text, read from an exactly sized buffer (so a
// read past the text is caught), against a second, simple reading.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "text/leading_number.h"

namespace {

// The reference result: a number after "&" is read digit by digit in its radix, any other is
// rebuilt as plain text for strtof. Text without a usable number gives 0.
float simpleReading(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos) return 0;
  if (text[i] == '&') {
    // Octal unless a letter says otherwise, so "&17" and "&O17" both give 15, and "&H1F" gives 31.
    int radix = 8;
    std::size_t j = i + 1;
    if (j < text.size()) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[j])));
      if (c == 'H')
        radix = 16, ++j;
      else if (c == 'B')
        radix = 2, ++j;
      else if (c == 'O' || c == 'Q')
        ++j;
    }
    long value = 0;
    bool any = false;
    for (; j < text.size(); ++j) {
      int digit = std::isdigit(static_cast<unsigned char>(text[j])) ? text[j] - '0'
                  : std::isalpha(static_cast<unsigned char>(text[j]))
                      ? std::toupper(static_cast<unsigned char>(text[j])) - 'A' + 10
                      : 99;
      if (digit >= radix) break;
      any = true;
      value = value * radix + digit;
      // Tested after each digit, so value cannot overflow however long the text is; "&H10000"
      // gives 0.
      if (value > 0xFFFF) return 0;
    }
    if (!any) return 0;
    // The 16 bits are read as a signed number: "&H7FFF" gives 32767, "&HFFFF" gives -1.
    return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
  }
  // Copy the number's characters in the form strtof reads, then let it read.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool point = false, digit = false;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i];
      digit = true;
    } else if (text[i] == '.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0;
  // D marks an exponent as E does, but strtof does not know it, so both become "e".
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    std::string exponent = "e";
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    std::string digits;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
      digits += text[i];
    // Leading zeros go first, so that the length test below measures size: "1E0000002" keeps its
    // exponent 2. When only zeros or no digits are left, the exponent becomes 0, so "1E" reads as
    // 1.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 6) digits = "999999";  // far beyond the single range either way
    number += exponent + (digits.empty() ? "0" : digits);
  }
  errno = 0;
  float value = std::strtof(number.c_str(), nullptr);
  // Overflow ends at the largest finite value with its sign kept: "-1E99" gives -FLT_MAX.
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A std::string would keep a terminating zero behind the text, where a read one byte too far
  // would go unnoticed.
  std::unique_ptr<char[]> exact(new char[size]);
  std::memcpy(exact.get(), data, size);
  float got = netloom::leadingNumber(std::string_view(exact.get(), size));
  float want = simpleReading(std::string(exact.get(), size));
  if (std::isnan(got) || std::isinf(got)) std::abort();
  // -0 and 0 read alike; any other difference is a fault.
  if (!(got == want)) std::abort();
  return 0;
}
