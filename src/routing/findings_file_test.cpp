/*
 * Checks against a fake file system that writeFindingsFile replaces an old file whole and refuses
 * to write over one of its inputs.
 */
#include "routing/findings_file.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "testing/expect_stop.h"

namespace netloom {
namespace {

TEST(FindingsFile, EveryFindingOneALineReplacingTheOldFile) {
  Settings settings;
  CheckReport report(settings);
  report.add({FindingKind::Note, "crc-none", "", "", "no CRC"});
  report.add({FindingKind::Problem, "via-down", "28", "2:280/5555", "down"});
  FakeFileSystem fs;
  fs.files["findings.txt"] = {"last week\r\n"};
  fs.directoryOrder = {"findings.txt"};
  // The name finds the old file whatever its letter case. The note was added first, yet the
  // problem is written first.
  writeFindingsFile(fs, "FINDINGS.TXT", report, {});
  EXPECT_EQ(fs.files["findings.txt"].contents,
            "problem\tvia-down\t28\t2:280/5555\tdown\r\nnote\tcrc-none\t\t\tno CRC\r\n");

  // A report without findings still replaces the file and leaves it empty, so old findings do not
  // linger.
  CheckReport clean(settings);
  writeFindingsFile(fs, "findings.txt", clean, {});
  EXPECT_EQ(fs.files["findings.txt"].contents, "");
}

TEST(FindingsFile, NeverOverAnInput) {
  Settings settings;
  CheckReport report(settings);
  FakeFileSystem fs;
  fs.files["NETLOOM.CFG"] = {"; R24 2:240/0\r\n"};
  fs.directoryOrder = {"NETLOOM.CFG"};
  // The input is known by its identity, not its spelling: netloom.cfg is refused, and the contents
  // stay.
  FileIdentity templateFile = *fs.identity("NETLOOM.CFG");
  EXPECT_EQ(errorNumberOf([&] { writeFindingsFile(fs, "netloom.cfg", report, {templateFile}); }),
            static_cast<int>(ErrorNumber::PermissionDenied));
  EXPECT_EQ(fs.files["NETLOOM.CFG"].contents, "; R24 2:240/0\r\n");
}

}  // namespace
}  // namespace netloom
