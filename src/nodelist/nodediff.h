#ifndef NETLOOM_NODELIST_NODEDIFF_H_
#define NETLOOM_NODELIST_NODEDIFF_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace netloom {

// A difference file turns last week's nodelist into this week's: its first
// line is a copy of the old list's first line, then one command a line.

/// Adds the next count lines of the difference file, copies count lines of
/// the old list, or passes over count lines of it.
struct DiffCommand {
  enum class Verb { Add, Copy, Delete };
  Verb verb;
  int count;
  bool operator==(const DiffCommand&) const = default;
};

/// The largest count a command may give.
inline constexpr int MaxDiffCount = 32767;

/// 'A', 'C' or 'D' followed by a number from 1 to MaxDiffCount and nothing
/// else; none for any other line.
std::optional<DiffCommand> parseDiffCommand(std::string_view line);

/// Lines one at a time, line ends removed.
class LineSource {
 public:
  LineSource() = default;
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  virtual ~LineSource() = default;

  /// The next line, valid until the next call; none after the last.
  virtual std::optional<std::string_view> nextLine() = 0;
};

/// What a difference file gave.
struct DiffOutcome {
  std::string newList;          // every line ended CR LF; complete only without a problem
  std::size_t problemLine = 0;  // the difference file's line at fault; 0: none
  std::string problem;          // what is wrong there
};

/// Applies the commands the difference file holds after its first line
/// (read already) to the old list from its first line on. Line numbers
/// count the difference file's lines from 1, its first line included. A
/// line that is no command, a count that runs past either file's end, and
/// lines of the old list left over at the end are problems; the first one
/// ends the work. sizeHint, the bytes the new list is expected to take,
/// spares the copies of a growing list.
DiffOutcome applyDiff(LineSource& oldList, LineSource& diffAfterFirstLine,
                      std::size_t sizeHint = 0);

/// The list's first line, without its CR LF.
std::string_view firstLineOf(std::string_view list);

/// The day number the first line of a list gives ("... Day number 360 :
/// 43096"): 1 to 366, or none.
std::optional<int> dayNumberOf(std::string_view firstLine);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_NODEDIFF_H_
