#ifndef NETLOOM_TESTS_RUN_BINARY_H_
#define NETLOOM_TESTS_RUN_BINARY_H_

#include <string>
#include <vector>

#include "testing/test_files.h"

namespace netloom::testing {

inline constexpr long RunFileSizeLimit = 64L << 20;
inline constexpr unsigned RunTimeLimitSeconds = 60;

struct RunOutcome {
  std::string console;  // everything netloom wrote to standard output
  std::string errors;   // standard error, which must stay empty
  int exitStatus = -1;
  long maxResidentKb = 0;  // the run's peak resident memory, the fork's included
};

/// Runs the netloom binary in directory with the given arguments and the
/// bytes on standard input (a file, as typed-ahead keys). The run may
/// write at most RunFileSizeLimit bytes to a file and take RunTimeLimitSeconds.
/// With a user id, netloom runs as that user (the test must run as root).
RunOutcome runNetloom(const std::string& directory, const std::vector<std::string>& arguments,
                      const std::string& keys = "", int userId = -1);

/// netloom started in the background, as runNetloom runs it.
class NetloomProcess {
 public:
  NetloomProcess(const std::string& directory, const std::vector<std::string>& arguments,
                 const std::string& keys = "", int userId = -1);
  ~NetloomProcess();
  NetloomProcess(const NetloomProcess&) = delete;
  NetloomProcess& operator=(const NetloomProcess&) = delete;

  int pid() const { return pid_; }
  /// Waits for the end of the run.
  RunOutcome finish();

 private:
  TempDirectory scratch_;  // outside the run's directory, where "*" would see it
  std::string keysFile_, errorsFile_;
  int pid_ = -1;
  int console_ = -1;
};

/// True while process pid holds open the new content of the file name in
/// directory: an unnamed file there (shown as "#<inode> (deleted)"), a
/// hidden new one (".name."), or the file itself where it is written in
/// place.
bool holdsNewFileOf(int pid, const std::string& directory, const std::string& name);

/// Runs a shell command and returns its exit status.
int shell(const std::string& command);

}  // namespace netloom::testing

#endif  // NETLOOM_TESTS_RUN_BINARY_H_
