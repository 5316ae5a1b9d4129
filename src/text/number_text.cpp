/*
 * Formats a single-precision number with at most seven significant digits. decimalForm first
 * splits the magnitude into its digits and the place of the point, then numberText picks plain or
 * exponent notation from those two. The first character of the result is reserved for the sign,
 * which is what bareNumberText relies on.
 */
#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace netloom {

namespace {

constexpr int SignificantDigits = 7;

struct DecimalForm {
  std::string digits;  // d1..dk, no trailing zeros
  int pointPosition;   // e, with |x| = 0.d1..dk * 10^e
};

DecimalForm decimalForm(float magnitude) {
  char buffer[32];
  // Scientific form with six digits after the point rounds the exact single
  // value to seven significant digits once.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                              std::chars_format::scientific, SignificantDigits - 1);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t exponentAt = text.find('e');
  DecimalForm form;
  for (char c : text.substr(0, exponentAt)) {
    if (c != '.') form.digits += c;
  }
  while (form.digits.size() > 1 && form.digits.back() == '0') form.digits.pop_back();
  // The scientific form has its point behind the first digit and this form before it, hence the +
  // 1: 37 prints as "3.700000e+01" and becomes digits "37" with position 2.
  form.pointPosition = std::atoi(std::string(text.substr(exponentAt + 1)).c_str()) + 1;
  return form;
}

std::string exponentForm(const DecimalForm& form) {
  std::string out(1, form.digits[0]);
  if (form.digits.size() > 1) out += "." + form.digits.substr(1);
  int exponent = form.pointPosition - 1;
  out += exponent < 0 ? "E-" : "E+";
  std::string exponentDigits = std::to_string(std::abs(exponent));
  // The exponent has at least two digits, as in "1E+07".
  if (exponentDigits.size() < 2) exponentDigits.insert(0, "0");
  return out + exponentDigits;
}

}  // namespace

std::string numberText(float x) {
  // Negative zero gets a blank, not a minus.
  std::string out(1, std::signbit(x) && x != 0 ? '-' : ' ');
  float magnitude = std::fabs(x);
  if (magnitude == 0 || std::isnan(magnitude)) return out + "0";
  DecimalForm form = decimalForm(magnitude);
  int k = static_cast<int>(form.digits.size());
  int e = form.pointPosition;
  // Whole numbers of up to seven digits: 100 has digits "1" and position 3, so two zeros are
  // added. 10000000 has position 8 and falls through to the exponent form.
  if (k <= e && e <= SignificantDigits) {
    out += form.digits + std::string(static_cast<std::size_t>(e - k), '0');
  } else if (e < k && k - e <= SignificantDigits) {
    if (e > 0) {
      out += form.digits.substr(0, static_cast<std::size_t>(e)) + "." +
             form.digits.substr(static_cast<std::size_t>(e));
    } else {
      // 0.0001234 has four digits and position -3, which makes seven places and just fits as
      // ".0001234"; 0.00001234 would need eight.
      out += "." + std::string(static_cast<std::size_t>(-e), '0') + form.digits;
    }
  } else {
    out += exponentForm(form);
  }
  return out;
}

std::string bareNumberText(float x) { return numberText(x).substr(1); }

}  // namespace netloom
