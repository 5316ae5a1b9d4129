#include "nodelist/fields.h"

#include "base/run_end.h"
#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

float nodeNumberField(std::string_view line) {
  int begin = findText(line, ",", 1) + 1;
  int end = findText(line, ",", begin);
  if (end == 0) stopWithError(ErrorNumber::IllegalCall, Location::NodeNumberField);
  return leadingNumber(midText(line, begin, end - begin));
}

float countryCodeField(std::string_view line) {
  // A failed search gives 0, so the next one starts over at the front: with
  // fewer than five commas p wraps around rather than stopping.
  int p = 0;
  for (int i = 0; i < 5; ++i) p = findText(line, ",", p + 1);
  int dash = findText(line, "-", p + 1);
  if (dash == 0) return 0;
  return leadingNumber(midText(line, p + 1, dash - p - 1));
}

}  // namespace netloom
