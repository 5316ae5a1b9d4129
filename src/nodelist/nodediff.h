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

/// Where the new list's lines go, one at a time, line ends removed.
class LineSink {
 public:
  LineSink() = default;
  LineSink(const LineSink&) = delete;
  LineSink& operator=(const LineSink&) = delete;
  virtual ~LineSink() = default;

  /// The view lives only for the call.
  virtual void addLine(std::string_view line) = 0;
};

/// What was wrong with a difference file.
struct DiffProblem {
  std::size_t line = 0;  // the difference file's line at fault; 0: none
  std::string what;
};

/// Applies the commands the difference file holds after its first line
/// (read already) to the old list from its first line on, handing the new
/// list's lines to newList as they come. Line numbers count the difference
/// file's lines from 1, its first line included. A line that is no command,
/// a count that runs past either file's end, and lines of the old list left
/// over at the end are problems; the first one ends the work, and the lines
/// handed on so far are no complete list.
DiffProblem applyDiff(LineSource& oldList, LineSource& diffAfterFirstLine, LineSink& newList);

/// The list's first line, without its CR LF.
std::string_view firstLineOf(std::string_view list);

/// The day number the first line of a list gives ("... Day number 360 :
/// 43096"): 1 to 366, or none.
std::optional<int> dayNumberOf(std::string_view firstLine);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_NODEDIFF_H_
