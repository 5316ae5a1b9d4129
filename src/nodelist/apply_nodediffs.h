#ifndef NETLOOM_NODELIST_APPLY_NODEDIFFS_H_
#define NETLOOM_NODELIST_APPLY_NODEDIFFS_H_

#include <string>
#include <vector>

#include "base/settings.h"
#include "console/console.h"
#include "files/input_files.h"
#include "files/output_file.h"
#include "platform/platform.h"

namespace netloom {

/// The exit statuses of a run that applies difference files, besides 0, 1
/// (Esc) and the error numbers.
enum class DiffStatus : int {
  OtherContent = 10,  // a list of the new name holds other content: not replaced
  CrcMismatch = 11,   // the new list's CRC does not match its first line: not written
  NoBase = 12,        // no list of the pattern begins as the difference file does
  Malformed = 13,     // the difference file is not one: a bad command or count
};

/// Applies the difference files of settings.diffFiles in the order given.
/// The base of each is the newest of the lists matching
/// settings.nodelistPattern whose first line is the difference file's first
/// line; the new list goes beside it, named with the day number of its own
/// first line, whole (CR LF line ends, one Ctrl-Z), and only when its CRC
/// matches. A list of that name with the same lines is left alone; one with
/// other lines is refused. A refusal ends the run with its DiffStatus, and
/// no later file is applied.
void applyNodediffs(const Settings& settings, Platform& platform, Console& console,
                    InputFiles& inputs, OutputFile& output);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_APPLY_NODEDIFFS_H_
