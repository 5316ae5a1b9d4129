#ifndef NETLOOM_FILES_ABORTABLE_INPUT_H_
#define NETLOOM_FILES_ABORTABLE_INPUT_H_

#include <string_view>

#include "console/console.h"
#include "files/input_files.h"
#include "platform/platform.h"

namespace netloom {

/// The one reading operation of every reading loop: reads a line, then
/// takes at most one pending key; Esc drops the line and ends the run with
/// " * Aborted! *".
class AbortableInput {
 public:
  /// While it lives, a read that waits for data takes keys too, so Esc
  /// ends the run also while nothing arrives.
  AbortableInput(InputFiles& files, FileSystem& fileSystem, Keyboard& keyboard, Console& console)
      : files_(files), fileSystem_(fileSystem), keyboard_(keyboard), console_(console) {
    fileSystem_.onKeyWhileWaiting([this] { abortOnEsc(); });
  }
  ~AbortableInput() { fileSystem_.onKeyWhileWaiting({}); }
  AbortableInput(const AbortableInput&) = delete;
  AbortableInput& operator=(const AbortableInput&) = delete;

  std::string_view readLineOrAbort(InputFile which) {
    std::string_view line = files_.readLine(which);
    abortOnEsc();
    console_.refreshIfDue();
    return line;
  }
  /// readLineOrAbort for a loop that looks only at the lines beginning with
  /// one of wanted and at the last line. While no typed-ahead key is
  /// queued, the lines in between are passed over unread: their polls would
  /// have taken no key, and nothing else happens to them. A key typed
  /// meanwhile is taken with the next line read, at most a buffer later.
  std::string_view readLineStartingWithOrAbort(InputFile which, const LineStarts& wanted) {
    if (!keyboard_.keysQueued()) files_.skipLinesNotStartingWith(which, wanted);
    return readLineOrAbort(which);
  }
  bool atEndOfFile(InputFile which) { return files_.atEndOfFile(which); }

  InputFiles& files() { return files_; }

 private:
  void abortOnEsc() {
    if (keyboard_.poll() == Key::Esc) console_.fatalStop(" * Aborted! *");
  }

  InputFiles& files_;
  FileSystem& fileSystem_;
  Keyboard& keyboard_;
  Console& console_;
};

}  // namespace netloom

#endif  // NETLOOM_FILES_ABORTABLE_INPUT_H_
