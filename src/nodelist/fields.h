#ifndef NETLOOM_NODELIST_FIELDS_H_
#define NETLOOM_NODELIST_FIELDS_H_

#include <string_view>

namespace netloom {

/// The number in the second comma-separated field; fewer than two commas
/// stop the run with error 5.
float nodeNumberField(std::string_view line);

/// The number in front of the first '-' of the phone field (the sixth).
/// A phone field without any '-' behind it ("Unpublished") gives 0.
float countryCodeField(std::string_view line);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_FIELDS_H_
