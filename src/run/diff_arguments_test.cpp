/*
 * Checks which arguments takeDiffArguments takes out, which it leaves, and which it reports as
 * misused.
 */
#include "run/diff_arguments.h"

#include <gtest/gtest.h>

namespace netloom {
namespace {

TEST(DiffArguments, TakesEachApplyDiffInOrder) {
  const char* argv[] = {"netloom", "--apply-diff=A.060", "/Z2", "--apply-diff=b?.002", "--check"};
  DiffArguments taken = takeDiffArguments(5, argv);
  EXPECT_EQ(taken.files, (std::vector<std::string>{"A.060", "b?.002"}));
  // This compares pointers, not text: rest must hold the argv entries themselves.
  EXPECT_EQ(taken.rest, (std::vector<const char*>{argv[0], argv[2], argv[4]}));
  EXPECT_EQ(taken.misused, "");
}

TEST(DiffArguments, AnApplyDiffWithoutAFileIsMisuse) {
  // No value, an empty value, and a longer word that merely begins with the option.
  for (const char* argument : {"--apply-diff", "--apply-diff=", "--apply-diffs=x"}) {
    const char* argv[] = {"netloom", argument};
    DiffArguments taken = takeDiffArguments(2, argv);
    EXPECT_EQ(taken.misused, argument);
    EXPECT_TRUE(taken.files.empty()) << argument;
  }
}

}  // namespace
}  // namespace netloom
