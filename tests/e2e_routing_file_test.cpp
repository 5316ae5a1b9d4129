// The routing file is replaced whole: the mailer sees last week's file or
// this week's, never a part of one, whatever ends the run.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

constexpr std::size_t MaxTemplateLine = 40000;  // beyond the 32,750 of a line
// Old content put in place before a run: finding it again afterwards shows that the run did not
// touch the file.
const std::string LastWeek = "; last week's routes\r\nroute-to 2:240/0 2:24/*\r\n";

/// True where the file system makes unnamed files (O_TMPFILE): there the
/// new routing file has no name until it is complete.
bool hasUnnamedFiles(const std::string& directory) {
  // An O_TMPFILE file never gets a name and vanishes when closed, so the probe leaves nothing
  // behind for a later names() check.
  int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Uses lstat, so a symbolic link is reported as a link and not as its target. If the call fails
// the zeroed struct gives mode 0, which matches none of the modes the tests expect. The file type
// bits are included; callers mask with 07777 to compare permissions.
mode_t modeOf(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode;
}

/// The reference routing file body of the worked example.
std::string workedBody() {
  // Runs in a directory of its own, so a caller can get the reference before or after it sets up
  // the directory under test.
  Netloom reference;
  EXPECT_EQ(reference({}).exitStatus, 0);
  return reference.body();
}

/// A template fed through a FIFO: the run waits in the template pass for
/// as long as the test holds the FIFO open.
struct StalledTemplate {
  // The directory must not hold a NETLOOM.CFG yet, since mkfifo does not replace an existing file.
  // The run object is kept by reference and has to outlive this one.
  explicit StalledTemplate(Netloom& run) : run(run) {
    ::mkfifo(run.dir.pathOf("NETLOOM.CFG").c_str(), 0644);
  }
  /// Starts netloom and gives it the first template line; returns once the
  /// run is in the template pass, its new file created.
  void start(const std::vector<std::string>& arguments = {}, int userId = -1) {
    // The process must be started first: opening a FIFO for writing blocks until a reader has
    // opened it, so the next line also waits for the run to reach its template.
    process.emplace(run.dir.path(), arguments, "", userId);
    writer = ::open(run.dir.pathOf("NETLOOM.CFG").c_str(), O_WRONLY);
    std::string line = "; R24 2:240/0\r\n";
    EXPECT_EQ(::write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // Polls for at most 500 times 10 ms, about 5 seconds. Running out of time is not reported
    // here, which is why the tests check newFileOpen() again themselves.
    for (int i = 0; i < 500 && !newFileOpen(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  /// True while the run holds its new routing file open.
  bool newFileOpen() { return holdsNewFileOf(process->pid(), run.dir.path(), "ROUTE.FD"); }
  // The longest text sent is 40,002 bytes, which fits in the 64 KiB a Linux pipe holds by default,
  // so the write need not wait for the run to read it all.
  void send(const std::string& bytes) {
    EXPECT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Closing the writer gives the run its end of file. Waiting first would hang on a run that is
  // still reading the template.
  RunOutcome finish() {
    ::close(writer);
    return process->finish();
  }
  Netloom& run;
  // Empty until start(), so that a test can still change the directory between making the FIFO and
  // starting the run.
  std::optional<NetloomProcess> process;
  int writer = -1;
};

TEST(RoutingFile, EveryOtherEndLeavesItAsItWas) {
  struct Case {
    std::string name;
    std::function<void(StalledTemplate&)> end;
    // For a signal this is 128 plus its number: 129 for SIGHUP, 130 for SIGINT, 143 for SIGTERM.
    int exitStatus;
  } cases[] = {
      {"error stop (line too long)",
       [](StalledTemplate& t) { t.send(std::string(MaxTemplateLine, 'x') + "\r\n"); }, 15},
      {"SIGTERM", [](StalledTemplate& t) { ::kill(t.process->pid(), SIGTERM); }, 128 + SIGTERM},
      {"SIGINT", [](StalledTemplate& t) { ::kill(t.process->pid(), SIGINT); }, 128 + SIGINT},
      {"SIGHUP", [](StalledTemplate& t) { ::kill(t.process->pid(), SIGHUP); }, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    Netloom run(WorkedNodelist, "");
    run.dir.write("ROUTE.FD", LastWeek);
    ::chmod(run.dir.pathOf("ROUTE.FD").c_str(), 0640);
    StalledTemplate stalled(run);
    stalled.start();
    EXPECT_TRUE(stalled.newFileOpen()) << c.name << ": the new file exists meanwhile";
    // The three names are the nodelist, the FIFO and the old ROUTE.FD; a fourth is the new file
    // under a temporary name.
    EXPECT_EQ(run.dir.names().size(), hasUnnamedFiles(run.dir.path()) ? 3u : 4u)
        << c.name << ": named only where the file system has no unnamed files";
    c.end(stalled);
    RunOutcome outcome = stalled.finish();
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.name << "\n" << outcome.console;
    EXPECT_EQ(run.dir.read("ROUTE.FD"), LastWeek) << c.name;
    // Content alone would not show a swap for an identical copy with default permissions, so the
    // mode set above is checked as well.
    EXPECT_EQ(modeOf(run.dir.pathOf("ROUTE.FD")) & 07777, 0640u) << c.name;
    // The exact list also proves that no temporary name stays behind after the run has ended.
    EXPECT_EQ(run.dir.names(),
              (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD"}))
        << c.name;
  }
}

TEST(RoutingFile, EscInTheTemplatePassLeavesItAsItWas) {
  // The worked nodelist takes 16 reads; the next two are template lines.
  Netloom run;
  run.dir.write("ROUTE.FD", LastWeek);
  // One typed key goes to each read: 16 are used up by the nodelist and two by template lines, so
  // the Esc comes in the template pass. With 15 keys or fewer before it, it would fall in the
  // nodelist pass instead.
  RunOutcome outcome = run({}, std::string(18, 'a') + "\x1b");
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.console.ends_with(
      "Generating file <ROUTE.FD> from file <NETLOOM.CFG>...  * Aborted! *\n"))
      << outcome.console;
  EXPECT_EQ(run.dir.read("ROUTE.FD"), LastWeek);
  EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD"}));
}

TEST(RoutingFile, ReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  Netloom run;
  run.dir.write("ROUTE.FD", LastWeek);
  ::chmod(run.dir.pathOf("ROUTE.FD").c_str(), 0604);
  ASSERT_EQ(run({}).exitStatus, 0);
  // 0604 is not what a usual umask leaves, so finding it on the new content means the mode was
  // carried over from the old file.
  EXPECT_EQ(modeOf(run.dir.pathOf("ROUTE.FD")) & 07777, 0604u);
  EXPECT_NE(run.dir.read("ROUTE.FD"), LastWeek);

  // The umask belongs to the whole process and is inherited by the run. It is put back before the
  // assertion, so a failure cannot leave it changed for later tests. Here 0666 without the bits of
  // 027 gives 0640.
  mode_t previous = ::umask(027);
  RunOutcome created = run({"/Onew.fd"});
  ::umask(previous);
  ASSERT_EQ(created.exitStatus, 0);
  EXPECT_EQ(modeOf(run.dir.pathOf("new.fd")) & 07777, 0640u);
}

TEST(RoutingFile, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  const std::string expected = workedBody();
  Netloom run;
  ::mkdir(run.dir.pathOf("mailer").c_str(), 0755);
  run.dir.write("mailer/route.fd", LastWeek);
  // A relative target is resolved from the directory of the link, so this one leads to
  // mailer/route.fd inside the run's directory.
  ASSERT_EQ(::symlink("mailer/route.fd", run.dir.pathOf("ROUTE.FD").c_str()), 0);
  ASSERT_EQ(::symlink("missing.fd", run.dir.pathOf("dangling.fd").c_str()), 0);
  ASSERT_EQ(run({}).exitStatus, 0);
  EXPECT_TRUE(S_ISLNK(modeOf(run.dir.pathOf("ROUTE.FD"))));
  EXPECT_EQ(withoutTimestamp(run.dir.read("mailer/route.fd")), expected);
  // No missing.fd yet: the first run had no reason to follow the dangling link. The run below
  // names that link as its output and is expected to create the target.
  EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD",
                                                       "dangling.fd", "mailer"}));

  ASSERT_EQ(run({"/Odangling.fd"}).exitStatus, 0);
  EXPECT_TRUE(S_ISLNK(modeOf(run.dir.pathOf("dangling.fd"))));
  EXPECT_EQ(withoutTimestamp(run.dir.read("missing.fd")), expected);
}

TEST(RoutingFile, SymbolicLinkLoopIsAnErrorAndTheLinksStay) {
  Netloom run;
  ASSERT_EQ(::symlink("loop.b", run.dir.pathOf("loop.a").c_str()), 0);
  ASSERT_EQ(::symlink("loop.a", run.dir.pathOf("loop.b").c_str()), 0);
  // Here the loop lies in the directory part of the path, while loop.a is itself the last part.
  // Both ways of meeting it must give the same error.
  ASSERT_EQ(::symlink("loop.a/ROUTE.FD", run.dir.pathOf("through.fd").c_str()), 0);
  for (std::string name : {"loop.a", "through.fd"}) {
    RunOutcome outcome = run({"/O" + name});
    EXPECT_EQ(outcome.exitStatus, 75) << name;
    EXPECT_TRUE(
        outcome.console.ends_with("Error 75 at pgm-ctr: 20\nAccess denied (or not a plain "
                                  "file): " +
                                  name + "\n"))
        << outcome.console;
    EXPECT_TRUE(S_ISLNK(modeOf(run.dir.pathOf(name)))) << name;
  }
  // readlink does not end its text with a null. The zeroed buffer and the size less one leave one
  // in place for the string comparison, and the 6 expected below is the length of "loop.b".
  char link[16] = {};
  EXPECT_EQ(::readlink(run.dir.pathOf("loop.a").c_str(), link, sizeof link - 1), 6);
  EXPECT_STREQ(link, "loop.b");
  EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "loop.a",
                                                       "loop.b", "through.fd"}));
}

TEST(RoutingFile, HardLinkedFileIsRewrittenInPlace) {
  Netloom run;
  run.dir.write("ROUTE.FD", LastWeek);
  ASSERT_EQ(::link(run.dir.pathOf("ROUTE.FD").c_str(), run.dir.pathOf("backup.fd").c_str()), 0);
  ASSERT_EQ(run({}).exitStatus, 0);
  // Both names still share one file, which holds the new routes.
  EXPECT_EQ(run.dir.read("backup.fd"), run.dir.read("ROUTE.FD"));
  // Equal content under both names would also hold if nothing had been written, so the old text
  // must be gone too. A rename would have left backup.fd with the old routes.
  EXPECT_NE(run.dir.read("ROUTE.FD"), LastWeek);
}

// The user id that Linux systems by custom give to an account without rights of its own.
constexpr int Nobody = 65534;

/// The ways a rename cannot replace the routing file, so it is written in
/// place: with a second name, or in a directory that takes no new file
/// (seen by an ordinary user; root may create files anywhere).
struct InPlaceSetup {
  std::string name;
  std::vector<std::string> otherNames;
  // Negative means the run keeps the user of the test.
  int userId;
  // The links are made after the file is written, so they share its content. Mode 0666 lets the
  // other user write to a file that the test's user owns.
  void prepare(Netloom& run) const {
    run.dir.write("ROUTE.FD", LastWeek);
    for (const std::string& other : otherNames)
      EXPECT_EQ(::link(run.dir.pathOf("ROUTE.FD").c_str(), run.dir.pathOf(other).c_str()), 0);
    if (userId >= 0) ::chmod(run.dir.pathOf("ROUTE.FD").c_str(), 0666);
  }
  // Without its write bit the directory lets an ordinary user neither create nor rename a file,
  // while the existing ROUTE.FD can still be written.
  void lock(Netloom& run) const {
    if (userId >= 0) ::chmod(run.dir.path().c_str(), 0555);
  }
  // Changing to another user takes root, and the trial run with /? shows that this user can start
  // the program in that directory. Where either fails the caller passes over the setup without a
  // failure.
  bool usable(Netloom& run) const {
    return userId < 0 ||
           (::geteuid() == 0 && runNetloom(run.dir.path(), {"/?"}, "", userId).exitStatus == 0);
  }
};
const InPlaceSetup InPlaceSetups[] = {
    {"hard link", {"ROUTE.BAK"}, -1},
    {"read-only directory", {}, Nobody},
};

TEST(RoutingFile, InPlaceWriteKeepsTheOldContentUntilTheEnd) {
  struct Case {
    std::string name;
    std::function<void(StalledTemplate&)> end;
    int exitStatus;
  } cases[] = {
      {"error stop (line too long)",
       [](StalledTemplate& t) { t.send(std::string(MaxTemplateLine, 'x') + "\r\n"); }, 15},
      {"SIGTERM", [](StalledTemplate& t) { ::kill(t.process->pid(), SIGTERM); }, 128 + SIGTERM},
  };
  for (const InPlaceSetup& setup : InPlaceSetups) {
    for (const Case& c : cases) {
      Netloom run(WorkedNodelist, "");
      if (!setup.usable(run)) continue;
      setup.prepare(run);
      // The FIFO has to be made before lock() for the same reason that prepare() comes first:
      // afterwards the directory is meant to take no new names.
      StalledTemplate stalled(run);
      setup.lock(run);
      stalled.start({}, setup.userId);
      // Even when the end will be a write in place, the new routes are first gathered in a
      // separate file, so the old content is still whole when the run is stopped here.
      EXPECT_TRUE(stalled.newFileOpen()) << setup.name << ", " << c.name;
      c.end(stalled);
      RunOutcome outcome = stalled.finish();
      EXPECT_EQ(outcome.exitStatus, c.exitStatus) << setup.name << ", " << c.name << "\n"
                                                  << outcome.console;
      EXPECT_EQ(run.dir.read("ROUTE.FD"), LastWeek) << setup.name << ", " << c.name;
      for (const std::string& other : setup.otherNames)
        EXPECT_EQ(run.dir.read(other), LastWeek) << setup.name << ", " << c.name;
    }
    // Esc, typed ahead, in the template pass; then a run that succeeds.
    Netloom run;
    if (!setup.usable(run)) continue;
    setup.prepare(run);
    setup.lock(run);
    // Same count of keys as in the Esc test above. The successful run follows in the same
    // directory, which also shows that the aborted one left nothing that hinders it.
    RunOutcome aborted =
        runNetloom(run.dir.path(), {}, std::string(18, 'a') + "\x1b", setup.userId);
    EXPECT_EQ(aborted.exitStatus, 1) << setup.name << "\n" << aborted.console;
    EXPECT_EQ(run.dir.read("ROUTE.FD"), LastWeek) << setup.name << ", Esc";
    RunOutcome done = runNetloom(run.dir.path(), {}, "", setup.userId);
    EXPECT_EQ(done.exitStatus, 0) << setup.name << "\n" << done.console;
    EXPECT_EQ(run.body(), workedBody()) << setup.name;
    // The second name must show the new routes as well, which holds only if the shared file itself
    // was written.
    for (const std::string& other : setup.otherNames)
      EXPECT_EQ(run.dir.read(other), run.dir.read("ROUTE.FD")) << setup.name;
  }
}

TEST(RoutingFile, TwoRunsAtOnceLeaveOneCompleteFile) {
  const std::string expected = workedBody();
  Netloom run;
  for (int round = 0; round < 20; ++round) {
    // Both runs are started before either is waited for, so they can overlap. They produce the
    // same routes, so whichever ends last, a different body means a mixed or partial file. Round 0
    // creates ROUTE.FD and the later rounds replace it.
    NetloomProcess first(run.dir.path(), {});
    NetloomProcess second(run.dir.path(), {});
    EXPECT_EQ(first.finish().exitStatus, 0);
    EXPECT_EQ(second.finish().exitStatus, 0);
    ASSERT_EQ(run.body(), expected) << "round " << round;
    ASSERT_EQ(run.dir.names(),
              (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "ROUTE.FD"}));
  }
}

TEST(RoutingFile, NamingTheNodelistIsRefused) {
  Netloom run;
  ASSERT_EQ(::symlink("NODELIST.073", run.dir.pathOf("link.fd").c_str()), 0);
  // Three ways to reach the same file: a different case, the exact name, and a symbolic link. The
  // lower-case form is reported as NODELIST.073, the link under its own name.
  for (std::string option : {"/Onodelist.073", "/ONODELIST.073", "/Olink.fd"}) {
    RunOutcome outcome = run({option});
    EXPECT_EQ(outcome.exitStatus, 70) << option;
    EXPECT_TRUE(
        outcome.console.ends_with("> for output...\nError 70 at pgm-ctr: 20\nRefused: " +
                                  std::string(option == "/Olink.fd" ? "link.fd" : "NODELIST.073") +
                                  " is in use, on a read-only medium, or an input of this run\n"))
        << outcome.console;
    EXPECT_EQ(run.dir.read("NODELIST.073"), WorkedNodelist) << option;
    EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.073", "link.fd"}))
        << option;
  }
}

TEST(RoutingFile, NewestNodelistIsTaken) {
  // The order of writing must not matter, hence 351 and 358 both ways round. The highest number
  // does not always win: from 362 to 003 the year has turned, so 003 is newer, while 100 and 250
  // are compared as they stand.
  struct Case {
    std::vector<std::string> names;
    std::string chosen;
  } cases[] = {
      {{"NODELIST.351", "NODELIST.358"}, "NODELIST.358"},
      {{"NODELIST.358", "NODELIST.351"}, "NODELIST.358"},
      {{"NODELIST.362", "NODELIST.003"}, "NODELIST.003"},
      {{"NODELIST.003", "NODELIST.362", "NODELIST.010"}, "NODELIST.010"},
      {{"NODELIST.100", "NODELIST.250"}, "NODELIST.250"},
  };
  for (const Case& c : cases) {
    Netloom run("");
    // The files have identical content, so only the console line can tell which one was opened.
    for (const std::string& name : c.names) run.dir.write(name, WorkedNodelist);
    RunOutcome outcome = run({});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
    EXPECT_NE(outcome.console.find("Opening file <" + c.chosen + "> for input... Ok."),
              std::string::npos)
        << c.chosen << "\n"
        << outcome.console;
  }
}

}  // namespace
}  // namespace netloom::testing
