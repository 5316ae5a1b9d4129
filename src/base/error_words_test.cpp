/*
 * Checks that errorPlace names the directory only for a bare file name that was not found, and
 * that its result joins onto errorWords' text to form one sentence.
 */
#include "base/error_words.h"

#include <gtest/gtest.h>

namespace netloom {
namespace {

TEST(ErrorWords, PlaceOfABareNameNotFound) {
  struct Case {
    ErrorNumber number;
    std::string file, directory, place;
  } cases[] = {
      {ErrorNumber::FileNotFound, "NETLOOM.CFG", "/fido/netloom", " in /fido/netloom"},
      {ErrorNumber::FileNotFound, "sub/NETLOOM.CFG", "/fido/netloom", ""},
      {ErrorNumber::FileNotFound, "sub\\NETLOOM.CFG", "/fido/netloom", ""},
      {ErrorNumber::FileNotFound, "/fido/NETLOOM.CFG", "/fido/netloom", ""},
      {ErrorNumber::FileNotFound, "NETLOOM.CFG", "", ""},
      {ErrorNumber::FileNotFound, "", "/fido/netloom", ""},
      {ErrorNumber::DiskFull, "ROUTE.FD", "/fido/netloom", ""},
  };
  // Each row after the first breaks one condition: a slash of either kind, no directory, no file
  // name, or another error number.
  for (const Case& c : cases) {
    EXPECT_EQ(errorPlace(c.number, c.file, c.directory), c.place) << c.file;
  }
  EXPECT_EQ(errorWords(ErrorNumber::FileNotFound, "NETLOOM.CFG") +
                errorPlace(ErrorNumber::FileNotFound, "NETLOOM.CFG", "/fido/netloom"),
            "File not found: NETLOOM.CFG in /fido/netloom");
}

}  // namespace
}  // namespace netloom
