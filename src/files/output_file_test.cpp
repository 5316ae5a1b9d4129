/*
 * Runs OutputFile against FakeFileSystem to show when new content takes the place of the old. One
 * test makes a different step of the close fail in each case and expects the old list untouched;
 * the other closes normally and looks at the file before and after.
 */
#include "files/output_file.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "testing/expect_stop.h"

namespace netloom {
namespace {

TEST(OutputFile, AFailureWhileClosingStopsTheRunAndKeepsTheOldFile) {
  struct Case {
    std::string name;
    // Points at the fake's member that holds the error to inject, so one loop body serves each
    // case.
    std::optional<ErrorNumber> FakeFileSystem::*failure;
    ErrorNumber error;
  } cases[] = {
      {"fsync", &FakeFileSystem::syncError, ErrorNumber::DeviceIo},
      {"close", &FakeFileSystem::closeError, ErrorNumber::DiskFull},
      {"rename", &FakeFileSystem::renameError, ErrorNumber::RenameAcrossDisks},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    fs.files["ROUTE.FD"] = {"last week\r\n"};
    fs.*c.failure = c.error;
    OutputFile output(fs);
    output.openForOutput("ROUTE.FD", {});
    output.writeLine("this week");
    try {
      output.closeFile();
      // Without this, a closeFile that returned normally would skip the catch and its checks.
      ADD_FAILURE() << c.name << ": the failure went unreported";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.number, c.error) << c.name;
      EXPECT_EQ(stop.location, Location::CloseOutput) << c.name;
      EXPECT_EQ(stop.file, "ROUTE.FD") << c.name;
    }
    EXPECT_EQ(fs.files["ROUTE.FD"].contents, "last week\r\n") << c.name;
    // The entry the new content was written under must be gone too.
    EXPECT_EQ(fs.files.count(FakeFileSystem::newEntryName("ROUTE.FD")), 0u) << c.name;
  }
}

TEST(OutputFile, ClosedWithoutFailureTheNewContentIsInPlace) {
  FakeFileSystem fs;
  fs.files["ROUTE.FD"] = {"last week\r\n"};
  OutputFile output(fs);
  // Typed in lower case on purpose: the one entry counted at the end shows that ROUTE.FD was
  // replaced, not joined by a second file.
  output.openForOutput("route.fd", {});
  output.writeLine("this week");
  EXPECT_EQ(fs.files["ROUTE.FD"].contents, "last week\r\n");
  EXPECT_EQ(errorNumberOf([&] { output.closeFile(); }), 0);
  EXPECT_EQ(fs.files["ROUTE.FD"].contents, "this week\r\n");
  EXPECT_EQ(fs.files.size(), 1u);
}

}  // namespace
}  // namespace netloom
