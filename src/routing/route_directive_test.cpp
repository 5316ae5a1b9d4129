/*
 * Pins down which template lines count as directives, what is read from them and how the region's
 * name is filled in.
 */
#include "routing/route_directive.h"

#include <gtest/gtest.h>

namespace netloom {
namespace {

TEST(RouteDirective, Grammar) {
  // The mark must match exactly, from the first character and in upper case, but whatever follows
  // up to the next blank is taken as the region: "; Rules apply" is a directive with region text
  // "ules" and number 0.
  struct Case {
    std::string line;
    bool isDirective;
    std::string regionText;
    float regionNumber;
    std::string viaText;
  } cases[] = {
      {"; R24 2:240/0 %NAME%", true, "24", 24, "2:240/0"},
      {"; R24", false, "", 0, ""},
      {"; Rules", false, "", 0, ""},
      {"; r24 2:240/0", false, "", 0, ""},
      {" ; R24 2:240/0", false, "", 0, ""},
      {";R24 2:240/0", false, "", 0, ""},
      {"; R 24 2:240/0", true, "", 0, "24"},
      {"; Rules apply", true, "ules", 0, "apply"},
      {"; R024 2:240/0", true, "024", 24, "2:240/0"},
      {"; R24x 2:240/0", true, "24x", 24, "2:240/0"},
      {"; R24  2:240/0", true, "24", 24, ""},
      {"; R24 ", true, "24", 24, ""},
      {"; R24\t2:240/0 x", true, "24\t2:240/0", 24, "x"},
      {"; R88 4:880/1 free text here", true, "88", 88, "4:880/1"},
  };
  for (const Case& c : cases) {
    std::optional<RouteDirective> d = parseRouteDirective(c.line);
    ASSERT_EQ(d.has_value(), c.isDirective) << c.line;
    // An ordinary line has no fields to compare; those in its case are fillers.
    if (!d) continue;
    EXPECT_EQ(d->regionText, c.regionText) << c.line;
    EXPECT_EQ(d->region.value(), c.regionNumber) << c.line;
    EXPECT_EQ(d->viaText, c.viaText) << c.line;
  }
}

TEST(RouteDirective, SubstituteRegionName) {
  EXPECT_EQ(substituteRegionName("; R24 x Region %name%", "North Shore"),
            "; R24 x Region North Shore");
  // Only the first placeholder is replaced, and the inserted "%NAME%" is not expanded in turn.
  EXPECT_EQ(substituteRegionName("%Name% %NAME%", "%NAME%"), "%NAME% %NAME%");
  EXPECT_EQ(substituteRegionName("a%NAME%b", ""), "ab");
  EXPECT_EQ(substituteRegionName("no placeholder", "X"), "no placeholder");
  EXPECT_EQ(substituteRegionName("%NAM", "X"), "%NAM");
}

}  // namespace
}  // namespace netloom
