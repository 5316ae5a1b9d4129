// Faults from the system: full disks, refused permissions, endless or huge
// inputs. Each must end the run with its error number, quickly and small.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

constexpr int Nobody = 65534;

/// Whether runs as nobody can work here: root, and the binary reachable.
/// The child's peak includes the test process it was forked from, and a
/// sanitized build's shadow memory, so the bound only holds for a plain build.
void expectSmallMemory(const RunOutcome& outcome) {
#ifndef NETLOOM_SANITIZED
  EXPECT_LT(outcome.maxResidentKb, 16 * 1024);
#else
  (void)outcome;
#endif
}

bool canRunAsNobody(const TempDirectory& dir) {
  if (::geteuid() != 0) return false;
  RunOutcome probe = runNetloom(dir.path(), {"/?"}, "", Nobody);
  return probe.exitStatus == 0;
}

TEST(Faults, UnwritableDirectoryAndUnreadableInputAsAnOrdinaryUser) {
  Netloom run;
  if (!canRunAsNobody(run.dir)) GTEST_SKIP() << "needs root and a binary that user nobody can run";
  ::mkdir((run.dir.path() + "/locked").c_str(), 0555);
  RunOutcome output = runNetloom(run.dir.path(), {"/Olocked/ROUTE.FD"}, "", Nobody);
  EXPECT_EQ(output.exitStatus, 75);
  EXPECT_TRUE(
      output.console.ends_with("Opening file <LOCKED/ROUTE.FD> for output...\nError 75 at pgm-ctr: "
                               "20\nAccess denied (or not a plain file): locked/ROUTE.FD\n"))
      << output.console;

  ::chmod((run.dir.path() + "/NODELIST.073").c_str(), 0);
  RunOutcome input = runNetloom(run.dir.path(), {}, "", Nobody);
  EXPECT_EQ(input.exitStatus, 75);
  EXPECT_TRUE(
      input.console.ends_with("Opening file <NODELIST.073> for input...\nError 75 at pgm-ctr: "
                              "10\nAccess denied (or not a plain file): NODELIST.073\n"))
      << input.console;
}

TEST(Faults, EndlessInputStopsWithError15AtOnce) {
  Netloom run("");
  ASSERT_EQ(::symlink("/dev/zero", (run.dir.path() + "/NODELIST.001").c_str()), 0);
  auto start = std::chrono::steady_clock::now();
  RunOutcome outcome = run({});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(outcome.exitStatus, 15);
  EXPECT_TRUE(
      outcome.console.ends_with("Looking for Zone 2...\nError 15 at pgm-ctr: 11\n"
                                "A line of NODELIST.001 is longer than 32,750 characters\n"))
      << outcome.console;
  expectSmallMemory(outcome);
}

TEST(Faults, HugeNodelistWithoutLineEndsStopsQuicklyAndSmall) {
  Netloom run("");
  std::string path = run.dir.path() + "/NODELIST.002";
  ASSERT_EQ(shell("truncate -s 2G '" + path + "'"), 0);  // sparse: no disk used
  auto start = std::chrono::steady_clock::now();
  RunOutcome outcome = run({});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(outcome.exitStatus, 15);
  expectSmallMemory(outcome);
}

}  // namespace
}  // namespace netloom::testing
