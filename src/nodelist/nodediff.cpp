/*
 * Turns an old list into a new one by the commands of a difference file, and reads the first lines
 * of lists. applyDiff pulls lines from two sources, has parseDiffCommand judge each command line,
 * and pushes the result to a sink line by line, so neither list has to be in memory here. Both
 * sources move forward only, and a problem is reported after earlier lines have already gone to
 * the sink.
 */
#include "nodelist/nodediff.h"

#include "text/text_ops.h"

namespace netloom {

namespace {

std::string commandText(const DiffCommand& command) {
  // Indexed by the value of the verb, so the letters must keep the order of the enum Verb.
  constexpr char Letters[] = {'A', 'C', 'D'};
  return Letters[static_cast<int>(command.verb)] + std::to_string(command.count);
}

}  // namespace

std::optional<DiffCommand> parseDiffCommand(std::string_view line) {
  // One letter and at most five digits: the count cannot pass 99999 and overflow the int before
  // its range is checked. Leading zeros are fine within that length, so C007 gives 7.
  if (line.size() < 2 || line.size() > 6) return std::nullopt;
  DiffCommand command{DiffCommand::Verb::Add, 0};
  switch (line[0]) {
    case 'A':
      command.verb = DiffCommand::Verb::Add;
      break;
    case 'C':
      command.verb = DiffCommand::Verb::Copy;
      break;
    case 'D':
      command.verb = DiffCommand::Verb::Delete;
      break;
    default:
      return std::nullopt;
  }
  for (char digit : line.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    command.count = command.count * 10 + (digit - '0');
  }
  if (command.count < 1 || command.count > MaxDiffCount) return std::nullopt;
  return command;
}

DiffProblem applyDiff(LineSource& oldList, LineSource& diffAfterFirstLine, LineSink& newList) {
  std::size_t diffLine = 1;
  std::size_t oldLine = 0;  // lines of the old list used up
  auto problem = [](std::size_t line, std::string what) {
    return DiffProblem{line, std::move(what)};
  };
  while (std::optional<std::string_view> line = diffAfterFirstLine.nextLine()) {
    ++diffLine;
    std::optional<DiffCommand> command = parseDiffCommand(*line);
    if (!command) {
      return problem(diffLine, "\"" + std::string(leftPart(*line, 20)) +
                                   "\" is no command (A, C or D and 1 to 32767)");
    }
    // Kept because diffLine moves on with each added line, while a problem names the line of the
    // command.
    std::size_t commandLine = diffLine;
    for (int i = 0; i < command->count; ++i) {
      if (command->verb == DiffCommand::Verb::Add) {
        // Added lines are taken as they are and never parsed, so one that reads "A1" is text here.
        std::optional<std::string_view> added = diffAfterFirstLine.nextLine();
        if (!added) {
          return problem(commandLine, commandText(*command) + " adds more lines than follow it (" +
                                          std::to_string(i) + ")");
        }
        ++diffLine;
        newList.addLine(*added);
        continue;
      }
      std::optional<std::string_view> old = oldList.nextLine();
      if (!old) {
        return problem(commandLine, commandText(*command) + " runs past the end of the old list (" +
                                        std::to_string(oldLine) + " lines)");
      }
      ++oldLine;
      if (command->verb == DiffCommand::Verb::Copy) newList.addLine(*old);
    }
  }
  if (oldList.nextLine()) {
    return problem(diffLine, "the last command leaves lines of the old list over (from its line " +
                                 std::to_string(oldLine + 1) + ")");
  }
  return {};
}

// Without a CR LF, find gives npos and the whole text is the first line.
std::string_view firstLineOf(std::string_view list) { return list.substr(0, list.find("\r\n")); }

std::optional<int> dayNumberOf(std::string_view firstLine) {
  std::string upper = upperCase(firstLine);
  std::size_t at = upper.find("DAY NUMBER");
  if (at == std::string::npos) return std::nullopt;
  // The position found in the upper-case copy is used in the original, so both must have the same
  // length. 10 is the length of "DAY NUMBER".
  std::string_view rest = std::string_view(firstLine).substr(at + 10);
  std::size_t digits = rest.find_first_not_of(' ');
  if (digits == std::string_view::npos) return std::nullopt;
  int day = 0, count = 0;
  // Reads up to four digits so that a fourth shows: 1234 is refused by its count and not taken as
  // 123.
  for (; digits + count < rest.size() && count < 4; ++count) {
    char c = rest[digits + count];
    if (c < '0' || c > '9') break;
    day = day * 10 + (c - '0');
  }
  if (count == 0 || count > 3 || day < 1 || day > 366) return std::nullopt;
  return day;
}

}  // namespace netloom
