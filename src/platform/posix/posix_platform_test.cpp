/*
 * Runs the directory search and the file system against real files in a temporary directory. The
 * first test checks which names a pattern finds, the second which error number each refused open
 * or write gives.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/posix/posix_directory_search.h"
#include "platform/posix/posix_file_system.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

using testing::TempDirectory;

// Collected in a set, since readdir promises no order.
std::set<std::string> allMatches(DirectorySearch& search, const std::string& pattern) {
  std::set<std::string> names;
  if (!search.beginSearch(pattern)) return names;
  while (!search.searchFinished()) names.insert(search.nextName());
  return names;
}

TEST(PosixDirectorySearch, MatchesIgnoringCaseAndMarksDirectories) {
  TempDirectory dir;
  dir.write("nodelist.123", "x");
  dir.write("NODELIST", "x");
  dir.write("other.txt", "x");
  ::mkdir((dir.path() + "/NODELIST.130").c_str(), 0755);
  PosixDirectorySearch search;
  // NODELIST has no dot and still matches ".*", as under DOS.
  EXPECT_EQ(allMatches(search, dir.path() + "/NODELIST.*"),
            (std::set<std::string>{"nodelist.123", "NODELIST", "NODELIST.130\\"}));
  std::string backslashed = dir.path() + "\\nodelist.1?3";
  // The ? stands for the 2 in nodelist.123; NODELIST.130 fails on its last digit.
  EXPECT_EQ(allMatches(search, backslashed), (std::set<std::string>{"nodelist.123"}));
  EXPECT_FALSE(search.beginSearch(dir.path() + "/missing/NODELIST.*"));
  EXPECT_FALSE(search.beginSearch(""));
  EXPECT_FALSE(search.beginSearch(dir.path() + "/nothing.*"));
}

TEST(PosixFileSystem, RefusalsMapToErrorNumbers) {
  TempDirectory dir;
  dir.write("present", "abc");
  ::mkdir((dir.path() + "/sub").c_str(), 0755);
  PosixFileSystem fs;
  EXPECT_EQ(fs.openForReading(dir.path() + "/absent").error, ErrorNumber::FileNotFound);
  // Both this and the case above fail with ENOENT; only the check for a missing parent directory
  // tells them apart.
  EXPECT_EQ(fs.openForReading(dir.path() + "/nodir/absent").error, ErrorNumber::PathNotFound);
  // Here present is a file used as a directory, so open fails with ENOTDIR.
  EXPECT_EQ(fs.openForReading(dir.path() + "/present/x").error, ErrorNumber::PathNotFound);
  EXPECT_EQ(fs.openForReading(dir.path() + "/sub").error, ErrorNumber::PathFileAccess);
  EXPECT_EQ(fs.openForWriting(dir.path() + "/sub").error, ErrorNumber::PathFileAccess);
  EXPECT_EQ(fs.openForWriting(dir.path() + "/nodir/out").error, ErrorNumber::PathNotFound);

  OpenResult<ReadableFile> opened = fs.openForReading(dir.path() + "/present");
  ASSERT_TRUE(opened.file);
  char buffer[8];
  EXPECT_EQ(opened.file->read(buffer, sizeof buffer).count, 3u);
  EXPECT_EQ(opened.file->identity(), fs.identity(dir.path() + "/present"));

  // A device is written in place and without buffering, so the full disk shows in write itself,
  // not in close.
  OpenResult<WritableFile> full = fs.openForWriting("/dev/full");
  ASSERT_TRUE(full.file);
  EXPECT_EQ(full.file->write("x\r\n"), ErrorNumber::DiskFull);
}

}  // namespace
}  // namespace netloom
