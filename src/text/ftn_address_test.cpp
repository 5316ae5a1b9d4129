/*
 * Checks the address parser and the slip hints against tables of texts. The valid addresses cover
 * each optional part and the upper number limit, while the refused ones each break a rule, such as
 * a missing part, zone 0, a sign or a trailing blank.
 */
#include "text/ftn_address.h"

#include <gtest/gtest.h>

namespace netloom {
namespace {

TEST(FtnAddress, WhatIsAnAddress) {
  // For refused texts the numbers and domain are fillers that are not compared.
  struct Case {
    std::string text;
    bool valid;
    unsigned zone, net, node, point;
    std::string domain;
  } cases[] = {
      {"2:240/0", true, 2, 240, 0, 0, ""},
      {"1:1/0", true, 1, 1, 0, 0, ""},
      {"2:5020/1042.7", true, 2, 5020, 1042, 7, ""},
      {"2:280/5555@fidonet", true, 2, 280, 5555, 0, "fidonet"},
      {"21:1/100.1@fsx-net.org", true, 21, 1, 100, 1, "fsx-net.org"},
      {"65535:65535/65535", true, 65535, 65535, 65535, 0, ""},
      {"65536:1/1", false, 0, 0, 0, 0, ""},
      {"0:240/0", false, 0, 0, 0, 0, ""},
      {"2:28O/5555", false, 0, 0, 0, 0, ""},
      {"280/5555", false, 0, 0, 0, 0, ""},
      {"2:240", false, 0, 0, 0, 0, ""},
      {"2:240/", false, 0, 0, 0, 0, ""},
      {"2:/0", false, 0, 0, 0, 0, ""},
      {"2:240/0.", false, 0, 0, 0, 0, ""},
      {"2:240/0@", false, 0, 0, 0, 0, ""},
      {"2:240/0@net work", false, 0, 0, 0, 0, ""},
      {"2:240/0 ", false, 0, 0, 0, 0, ""},
      {"+2:240/0", false, 0, 0, 0, 0, ""},
      {"2:240/*", false, 0, 0, 0, 0, ""},
      {"", false, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    std::optional<FtnAddress> address = parseFtnAddress(c.text);
    // ASSERT ends the test at the first wrong verdict, so the field checks below run only on an
    // address that exists.
    ASSERT_EQ(address.has_value(), c.valid) << c.text;
    if (!address) continue;
    EXPECT_EQ(address->zone, c.zone) << c.text;
    EXPECT_EQ(address->net, c.net) << c.text;
    EXPECT_EQ(address->node, c.node) << c.text;
    EXPECT_EQ(address->point, c.point) << c.text;
    EXPECT_EQ(address->domain, c.domain) << c.text;
  }
  // Point and domain must both be left out of the node text.
  EXPECT_EQ(parseFtnAddress("2:5020/1042.7@fidonet")->nodeText(), "2:5020/1042");
}

TEST(FtnAddress, LikelySlips) {
  struct Case {
    std::string text;
    std::optional<std::string> slip;
  } cases[] = {
      {"2:28O/5555", "the letter O for a zero"},
      {"2:280/o", "the letter O for a zero"},
      {"280/5555", "no zone"},
      {"280/5555.1", "no zone"},
      {"2:280", std::nullopt},
      {"R24", std::nullopt},
      {"2:240/0", std::nullopt},
  };
  // "2:280" gets no hint because its colon rules out a missing zone, and "2:240/0" because it is
  // already an address.
  for (const Case& c : cases) EXPECT_EQ(addressSlip(c.text), c.slip) << c.text;
}

}  // namespace
}  // namespace netloom
