/*
 * Runs the netloom binary in a child process with a file of keys as standard input, a pipe as its
 * console and a scratch file for standard error. The constructor forks and returns while the child
 * works; finish() empties the pipe, then collects the exit status and peak memory, and the
 * destructor calls it if that has not happened yet. A caller can watch the running child in
 * between, which is what holdsNewFileOf does through /proc.
 */
#include "tests/run_binary.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace netloom::testing {

namespace {

std::string readAll(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t count;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(count));
  return text;
}

}  // namespace

NetloomProcess::NetloomProcess(const std::string& directory,
                               const std::vector<std::string>& arguments, const std::string& keys,
                               int userId) {
  // The stream that writes the keys is a temporary, so they are flushed and the file closed before
  // the child opens it.
  keysFile_ = scratch_.pathOf("keys");
  errorsFile_ = scratch_.pathOf("stderr");
  { std::ofstream(keysFile_, std::ios::binary | std::ios::trunc) << keys; }
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ == 0) {
    int in = ::open(keysFile_.c_str(), O_RDONLY);
    int err = ::open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out[1], 1);
    ::dup2(err, 2);
    ::close(out[0]);
    // Groups and group id go first, because after setuid the process may no longer change them.
    // Setup failures show only as exit codes: 125 here, 126 for the directory, 124 for the limits,
    // 127 for execv.
    if (userId >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(userId)) != 0 ||
                        ::setuid(static_cast<uid_t>(userId)) != 0)) {
      ::_exit(125);
    }
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    // A faulty build must not fill the disk or hang the test run.
    struct rlimit fileSize {
      RunFileSizeLimit, RunFileSizeLimit
    };
    struct rlimit cpu {
      RunTimeLimitSeconds, RunTimeLimitSeconds
    };
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0 || ::setrlimit(RLIMIT_CPU, &cpu) != 0)
      ::_exit(124);
    ::alarm(RunTimeLimitSeconds);
    std::vector<char*> argv;
    std::string binary = NETLOOM_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies(arguments);
    // The pointers stay valid because copies is complete by now and no longer grows.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  console_ = out[0];
}

NetloomProcess::~NetloomProcess() {
  if (console_ >= 0) finish();
}

RunOutcome NetloomProcess::finish() {
  RunOutcome outcome;
  // Read to the end before waiting: a child with more output than the pipe holds would block and
  // never exit.
  outcome.console = readAll(console_);
  ::close(console_);
  console_ = -1;
  int status = 0;
  struct rusage usage {};
  ::wait4(pid_, &status, 0, &usage);
  outcome.maxResidentKb = usage.ru_maxrss;
  // Death by signal becomes 128 plus its number, so SIGALRM, 14 on Linux, gives 142.
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.errors = readFile(errorsFile_);
  return outcome;
}

RunOutcome runNetloom(const std::string& directory, const std::vector<std::string>& arguments,
                      const std::string& keys, int userId) {
  return NetloomProcess(directory, arguments, keys, userId).finish();
}

int shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool holdsNewFileOf(int pid, const std::string& directory, const std::string& name) {
  std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  // Links under /proc show resolved paths, so the directory is resolved too before the prefixes
  // are compared.
  char* real = ::realpath(directory.c_str(), nullptr);
  std::string folder = std::string(real ? real : "") + "/";
  std::free(real);
  DIR* list = ::opendir(fds.c_str());
  if (list == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(list)) {
    char link[4096];
    ssize_t length = ::readlinkat(::dirfd(list), entry->d_name, link, sizeof link);
    if (length <= 0) continue;
    std::string target(link, static_cast<std::size_t>(length));
    if (!target.starts_with(folder)) continue;
    std::string entryName = target.substr(folder.size());
    if ((entryName.starts_with("#") && entryName.ends_with(" (deleted)")) ||
        entryName.starts_with("." + name + ".") || entryName == name)
      found = true;
  }
  ::closedir(list);
  return found;
}

}  // namespace netloom::testing
