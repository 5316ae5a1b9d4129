#ifndef NETLOOM_TESTS_RUN_BINARY_H_
#define NETLOOM_TESTS_RUN_BINARY_H_

#include <string>
#include <vector>

namespace netloom::testing {

struct RunOutcome {
  std::string console;  // everything netloom wrote to standard output
  std::string errors;   // standard error, which must stay empty
  int exitStatus = -1;
  long maxResidentKb = 0;  // the run's peak resident memory
};

/// A fresh directory under /tmp, removed with everything in it.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

/// Runs the netloom binary in directory with the given arguments and the
/// bytes on standard input (a file, as typed-ahead keys).
/// With a user id, netloom runs as that user (the test must run as root).
RunOutcome runNetloom(const std::string& directory, const std::vector<std::string>& arguments,
                      const std::string& keys = "", int userId = -1);

/// Runs a shell command and returns its exit status.
int shell(const std::string& command);

}  // namespace netloom::testing

#endif  // NETLOOM_TESTS_RUN_BINARY_H_
