#include "platform/posix/posix_terminal.h"

#include <unistd.h>

#include "platform/posix/write_all.h"

namespace netloom {

PosixTerminal::PosixTerminal() : isTerminal_(::isatty(STDOUT_FILENO) == 1) {}

void PosixTerminal::write(std::string_view bytes) {
  // A console that cannot be written is not an error of the run.
  [[maybe_unused]] std::optional<ErrorNumber> ignored = writeAll(STDOUT_FILENO, bytes);
}

}  // namespace netloom
