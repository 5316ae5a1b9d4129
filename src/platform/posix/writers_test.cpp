// The routing file's two writers on a real directory, with the calls that
// finish it made to fail as a disk or a network file system fails them.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "testing/test_files.h"

namespace netloom {
namespace {

using testing::TempDirectory;

const std::string LastWeek = "last week\r\n";
const std::string ThisWeek = "this week\r\n";

// Which call of a kind fails (1 the first, 0 none), and with which errno.
int fsyncCalls = 0;
// countedFsync() counts before it compares, so 0 matches no call and every fsync goes through.
int failingFsync = 0;
int failingFsyncErrno = EIO;
int failingCloseErrno = 0;
int failingRenameErrno = 0;

// Only the call whose number is failingFsync fails, and it does so without syncing; the calls
// before and after it reach the system.
int countedFsync(int fd) {
  if (++fsyncCalls == failingFsync) {
    errno = failingFsyncErrno;
    return -1;
  }
  return ::fsync(fd);
}
// Closes the descriptor even when a failure is asked for, so a made failure leaks none; errno is
// set afterwards, so the real close cannot overwrite it.
int failableClose(int fd) {
  int closed = ::close(fd);
  if (failingCloseErrno == 0) return closed;
  errno = failingCloseErrno;
  return -1;
}
int failableRename(const char* from, const char* to) {
  if (failingRenameErrno == 0) return ::rename(from, to);
  errno = failingRenameErrno;
  return -1;
}

// One case for failingFileSystem(). The defaults make nothing fail: fsyncErrno counts only when
// fsyncCall is not 0, and 0 in the other two lets the real result through.
struct Failure {
  std::string name;
  int fsyncCall = 0;
  int fsyncErrno = EIO;
  int closeErrno = 0;
  int renameErrno = 0;
};

// Loads the case into the globals above and starts the fsync count again. The three calls read
// those globals when they run, so a file system made here follows the latest case, and only one
// may be in use at a time.
PosixFileSystem failingFileSystem(const Failure& failure, bool unnamedNewFiles) {
  fsyncCalls = 0;
  failingFsync = failure.fsyncCall;
  failingFsyncErrno = failure.fsyncErrno;
  failingCloseErrno = failure.closeErrno;
  failingRenameErrno = failure.renameErrno;
  return PosixFileSystem(nullptr, {countedFsync, failableClose, failableRename}, unnamedNewFiles);
}

constexpr bool NewFileKinds[] = {true, false};  // unnamed, named
std::string kindName(bool unnamed) { return unnamed ? "unnamed new file" : "named new file"; }

TEST(ReplacingFile, TargetChangesOnlyWhenTheNewFileIsClosed) {
  for (bool unnamed : NewFileKinds) {
    TempDirectory dir;
    dir.write("ROUTE.FD", LastWeek);
    PosixFileSystem fs(nullptr, {}, unnamed);
    {
      // This writer goes out of scope without close(), which must drop the new file and keep the
      // old one.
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

TEST(ReplacingFile, AFailedFinishIsReportedAndLeavesTheOldFile) {
  const Failure failures[] = {
      {"fsync of the new file", 1, EIO},
      {"close of the new file", 0, EIO, EIO},
      {"rename across file systems", 0, EIO, 0, EXDEV},
      {"rename refused", 0, EIO, 0, EACCES},
  };
  // By position in failures: EIO gives 57 from fsync as from close, EXDEV gives 74 and EACCES 75.
  const int expected[] = {57, 57, 74, 75};
  for (bool unnamed : NewFileKinds) {
    for (std::size_t i = 0; i < std::size(failures); ++i) {
      const Failure& failure = failures[i];
      TempDirectory dir;
      dir.write("ROUTE.FD", LastWeek);
      PosixFileSystem fs = failingFileSystem(failure, unnamed);
      {
        // The scope ends the writer before the directory is read: after a failed fsync, close or
        // rename, a named new file is still there until the destructor removes it.
        OpenResult<WritableFile> opened = fs.openForWriting(dir.pathOf("ROUTE.FD"));
        ASSERT_TRUE(opened.file);
        EXPECT_EQ(opened.file->write(ThisWeek), std::nullopt);
        std::optional<ErrorNumber> error = opened.file->close();
        // No error becomes the zero value, so a close() that wrongly succeeds compares as 0 and
        // fails here.
        EXPECT_EQ(static_cast<int>(error.value_or(ErrorNumber{})), expected[i])
            << failure.name << ", " << kindName(unnamed);
      }
      // An unnamed file is closed only once it has taken the target's place.
      bool renamedBeforeClose = unnamed && failure.closeErrno != 0;
      EXPECT_EQ(dir.read("ROUTE.FD"), renamedBeforeClose ? ThisWeek : LastWeek)
          << failure.name << ", " << kindName(unnamed);
      EXPECT_EQ(dir.names(), std::vector<std::string>{"ROUTE.FD"})
          << failure.name << ", " << kindName(unnamed);
    }
  }
}

TEST(ReplacingFile, DirectorySyncFollowsTheRenameAndItsFailureIsReported) {
  for (bool unnamed : NewFileKinds) {
    TempDirectory dir;
    dir.write("ROUTE.FD", LastWeek);
    // Call 1 syncs the new file, call 2 the directory after the rename, so failing the second
    // reaches the step past the replacement.
    PosixFileSystem fs = failingFileSystem({"fsync of the directory", 2, EIO}, unnamed);
    OpenResult<WritableFile> opened = fs.openForWriting(dir.pathOf("ROUTE.FD"));
    ASSERT_TRUE(opened.file);
    EXPECT_EQ(opened.file->write(ThisWeek), std::nullopt);
    EXPECT_EQ(opened.file->close(), ErrorNumber::DeviceIo) << kindName(unnamed);
    // The rename has happened: the new content is in place, not yet durable.
    EXPECT_EQ(dir.read("ROUTE.FD"), ThisWeek) << kindName(unnamed);
    EXPECT_EQ(fsyncCalls, 2) << kindName(unnamed);
  }
}

TEST(InPlaceFile, HardLinkedFileGetsItsContentAtTheEndAndFailuresAreReported) {
  const Failure failures[] = {
      {"none"},
      {"fsync", 1, EIO},
      {"close", 0, EIO, EIO},
  };
  // 0 stands for no error; both made EIO failures come back as 57.
  const int expected[] = {0, 57, 57};
  for (std::size_t i = 0; i < std::size(failures); ++i) {
    TempDirectory dir;
    // Twice the new length, 22 bytes against 11, so a missing cut would leave old text behind.
    dir.write("ROUTE.FD", LastWeek + LastWeek);
    // A second name for the same file: a rename over ROUTE.FD would leave ROUTE.BAK with the old
    // content, so reading ROUTE.BAK shows whether the file itself was written.
    ASSERT_EQ(::link(dir.pathOf("ROUTE.FD").c_str(), dir.pathOf("ROUTE.BAK").c_str()), 0);
    PosixFileSystem fs = failingFileSystem(failures[i], true);
    OpenResult<WritableFile> opened = fs.openForWriting(dir.pathOf("ROUTE.FD"));
    ASSERT_TRUE(opened.file);
    EXPECT_EQ(opened.file->write(ThisWeek), std::nullopt);
    EXPECT_EQ(dir.read("ROUTE.BAK"), LastWeek + LastWeek) << failures[i].name;
    std::optional<ErrorNumber> error = opened.file->close();
    EXPECT_EQ(static_cast<int>(error.value_or(ErrorNumber{})), expected[i]) << failures[i].name;
    // Written over and cut to the new length, under both names.
    EXPECT_EQ(dir.read("ROUTE.BAK"), ThisWeek) << failures[i].name;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"ROUTE.BAK", "ROUTE.FD"}));
  }
}

TEST(ReplacingFile, InterruptedFsyncIsMadeAgain) {
  TempDirectory dir;
  // The counter moves on past 1, so the repeated call succeeds. No ROUTE.FD exists beforehand, so
  // this also covers a target made new.
  PosixFileSystem fs = failingFileSystem({"interrupted fsync", 1, EINTR}, true);
  OpenResult<WritableFile> opened = fs.openForWriting(dir.pathOf("ROUTE.FD"));
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(opened.file->write(ThisWeek), std::nullopt);
  EXPECT_EQ(opened.file->close(), std::nullopt);
  EXPECT_EQ(dir.read("ROUTE.FD"), ThisWeek);
  EXPECT_EQ(fsyncCalls, 3);  // the interrupted one, its repetition, the directory's
}

}  // namespace
}  // namespace netloom
