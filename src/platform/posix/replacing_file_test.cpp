// The routing file's replacement on a real directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

using testing::TempDirectory;

const std::string LastWeek = "last week\r\n";
const std::string ThisWeek = "this week\r\n";

constexpr bool NewFileKinds[] = {true, false};  // unnamed, named
std::string kindName(bool unnamed) { return unnamed ? "unnamed new file" : "named new file"; }

TEST(ReplacingFile, TargetChangesOnlyWhenTheNewFileIsClosed) {
  for (bool unnamed : NewFileKinds) {
    TempDirectory dir;
    dir.write("ROUTE.FD", LastWeek);
    PosixFileSystem fs(nullptr, {}, unnamed);
    {
      OpenResult<WritableFile> abandoned = fs.openForWriting(dir.pathOf("ROUTE.FD"));
      ASSERT_TRUE(abandoned.file) << kindName(unnamed);
      EXPECT_EQ(abandoned.file->write("half"), std::nullopt);
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ROUTE.FD"}) << kindName(unnamed);
    OpenResult<WritableFile> opened = fs.openForWriting(dir.pathOf("ROUTE.FD"));
    ASSERT_TRUE(opened.file);
    EXPECT_EQ(opened.file->write(ThisWeek), std::nullopt);
    EXPECT_EQ(dir.read("ROUTE.FD"), LastWeek) << kindName(unnamed);
    // An unnamed new file has no name in the directory while it is written
    // (where the file system makes unnamed files at all).
    if (!unnamed) {
      EXPECT_EQ(dir.names().size(), 2u);
    }
    EXPECT_EQ(opened.file->close(), std::nullopt);
    EXPECT_EQ(dir.read("ROUTE.FD"), ThisWeek) << kindName(unnamed);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ROUTE.FD"}) << kindName(unnamed);
  }
}

}  // namespace
}  // namespace netloom
