#include "nodelist/fields.h"

#include <gtest/gtest.h>

#include "testing/expect_stop.h"

namespace netloom {
namespace {

constexpr int Error5 = -5;  // marks a field that stops the run with error 5

float fieldOrError(float (*field)(std::string_view), std::string_view line) {
  float value = 0;
  int error = errorNumberOf([&] { value = field(line); });
  return error == 5 ? Error5 : value;
}

TEST(Fields, NodeNumberAndCountryCode) {
  struct Case {
    const char* line;
    float nodeNumber, countryCode;
  } cases[] = {
      {",61,Some_BBS,Town,Sysop_Name,49-211-555-000,9600,CM,XA", 61, 49},
      {"Zone,2,Some_Zone,Town,Coordinator_Name,49-211-555-000,9600,CM,XA", 2, 49},
      {"Region,24,Some_Region,Town,Coordinator_Name,49-211-555-001,9600,CM", 24, 49},
      {"Host,246,Some_Net,Town,Host_Name,49-211-555-002,9600,CM", 246, 49},
      {"Pvt,5,Some_BBS,Town,Sysop_Name,-Unpublished-,9600,XA", 5, 0},
      {"Hub,100,Some_Hub,Town,Sysop_Name,1-204-555-0100,9600,CM", 100, 1},
      {",8,Some_BBS,Town,Sysop_Name,Unpublished,9600,CM,X-Y", 8, 0},
      // A phone field without any '-' behind it reads as country code 0.
      {",7,Some_BBS,Town,Sysop_Name,Unlisted,9600,CM", 7, 0},
      {";A comment - with a dash", Error5, 0},
      {";A comment", Error5, 0},
      {",12,", 12, 0},
      {",6 1,x,y,z,7 2-3", 6, 7},
      {"a,b", Error5, 0},
      {"", Error5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fieldOrError(nodeNumberField, c.line), c.nodeNumber) << c.line;
    EXPECT_EQ(fieldOrError(countryCodeField, c.line), c.countryCode) << c.line;
  }
}

TEST(Fields, CountryCodeSearchWrapsAroundWithFewerThanFiveCommas) {
  struct Case {
    const char* line;
    float expected;
  } cases[] = {
      {"7-", 7},          // no comma: p = 0
      {"1,7-", 7},        // one comma: the first
      {"1,2,7-", 7},      // two commas: the second
      {"1,9-,3,x", 9},    // three commas: the first
      {"8-,2,3,4,x", 8},  // four commas: 0
  };
  for (const Case& c : cases) EXPECT_EQ(countryCodeField(c.line), c.expected) << c.line;
}

}  // namespace
}  // namespace netloom
