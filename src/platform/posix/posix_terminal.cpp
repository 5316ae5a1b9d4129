#include "platform/posix/posix_terminal.h"

#include <unistd.h>

#include <cerrno>

namespace netloom {

PosixTerminal::PosixTerminal() : isTerminal_(::isatty(STDOUT_FILENO) == 1) {}

void PosixTerminal::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a console that cannot be written is not an error of the run
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace netloom
