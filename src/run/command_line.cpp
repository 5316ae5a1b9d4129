/*
 * Turns the program's arguments into settings and writes the texts that answer them: usage screen,
 * version row, refusals and rows for ignored words. One scan first sorts the arguments into items,
 * and in it a long option may take the next argument as its value. The scan serves
 * readDashArguments, which looks for help, version or a refusal and leaves the run's settings
 * alone, and parseCommandLine, which applies the items left to right, so a later value replaces an
 * earlier one. Both rely on the option table for names and value checks.
 */
#include "run/command_line.h"

#include <algorithm>

#include "run/mailer_options.h"
#include "run/option_table.h"

namespace netloom {

CommandWords commandWordsFrom(int argc, const char* const* argv) {
  CommandWords words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return words;
}

namespace {

/// The pieces of a text between its blanks; runs of blanks part no empty piece.
std::vector<std::string_view> piecesBetweenBlanks(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no blank left, find gives npos and min turns it into the text's end, so the last piece
    // is taken and start moves past the end. "a  b" gives "a", nothing at the second blank, then
    // "b".
    std::size_t blank = std::min(text.find(' ', start), text.size());
    if (blank > start) pieces.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return pieces;
}

}  // namespace

CommandWords commandWordsOf(std::string_view commandTail) {
  std::vector<std::string_view> pieces = piecesBetweenBlanks(commandTail);
  return CommandWords(pieces.begin(), pieces.end());
}

std::string commandTailFrom(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  std::size_t first = tail.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : tail.substr(first);
}

namespace {

/// One argument of the command line, or a long option and the argument
/// after it that is its value.
struct CommandItem {
  enum class Kind { Plain, Long, Help, Version, Refused };
  Kind kind;
  std::string typed = {};  // the argument(s) as typed
  std::string value = {};  // Long: the option's value; Refused: the row saying why
  // Set for Long and null for the other kinds, so look at the kind before following it.
  const Option* option = nullptr;
};

// Reads the argument at i, which begins with '-'. When the value is the next argument, i moves on
// to it, so that the caller's loop does not read the value as an item of its own.
CommandItem readDashWord(const CommandWords& words, std::size_t& i) {
  using Kind = CommandItem::Kind;
  const std::string& word = words[i];
  // This must come before the test for "--", which refuses every other argument with a single
  // dash.
  if (word == "-h") return {Kind::Help, word};
  if (!word.starts_with("--")) return {Kind::Refused, word, unknownOptionText(word)};
  // Only the first '=' parts name and value: in "--zone=1=2" it stands at 6, the name is the 4
  // characters from 2, and the value is "1=2".
  std::size_t equals = word.find('=');
  std::string_view name = std::string_view(word).substr(
      2, equals == std::string::npos ? std::string::npos : equals - 2);
  const Option* option = optionWithLongName(name);
  if (!option) return {Kind::Refused, word, unknownOptionText(word)};
  std::string longForm = "--" + std::string(name);
  if (!option->takesValue()) {
    if (equals != std::string::npos) {
      return {Kind::Refused, word, "Option " + longForm + " takes no value: write " + longForm};
    }
    if (option->kind == Option::Kind::Help) return {Kind::Help, word};
    if (option->kind == Option::Kind::Version) return {Kind::Version, word};
    return {Kind::Long, word, "", option};
  }
  // Runs the option's own check, if it has one; a text from it turns the item into a refusal and
  // the value is dropped.
  auto withValue = [&](std::string typed, const std::string& value) -> CommandItem {
    std::string refusal = option->refusal ? option->refusal(value) : "";
    if (!refusal.empty()) return {Kind::Refused, std::move(typed), refusal};
    return {Kind::Long, std::move(typed), value, option};
  };
  if (equals != std::string::npos) return withValue(word, word.substr(equals + 1));
  if (i + 1 < words.size()) {
    // word was bound before this step and still names the option; words[i] is now its value.
    ++i;
    return withValue(word + " " + words[i], words[i]);
  }
  std::string form = longForm + "=" + std::string(option->valueName);
  return {Kind::Refused, word, "Option " + longForm + " lacks its value: write " + form};
}

/// The arguments in order; a long option that takes a value and has none
/// after '=' takes the next argument, whatever it is.
std::vector<CommandItem> scanWords(const CommandWords& words) {
  std::vector<CommandItem> items;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].starts_with('-')) {
      items.push_back(readDashWord(words, i));
    } else {
      items.push_back({CommandItem::Kind::Plain, words[i]});
    }
  }
  return items;
}

}  // namespace

// Help, version and a refusal can all be set by one command line; the order among them is left to
// the caller. Slash options have no effect here, since plain items are passed over.
DashArguments readDashArguments(const CommandWords& words) {
  DashArguments dash;
  Settings longOptions;  // what the long options set, for the check of them together
  for (const CommandItem& item : scanWords(words)) {
    if (item.kind == CommandItem::Kind::Help) dash.help = true;
    if (item.kind == CommandItem::Kind::Version) dash.version = true;
    if (item.kind == CommandItem::Kind::Refused && dash.refusal.empty()) dash.refusal = item.value;
    if (item.kind == CommandItem::Kind::Long) item.option->apply(longOptions, item.value);
  }
  // The options are checked together only when each alone has passed, so the refusal of a single
  // argument comes first.
  if (dash.refusal.empty()) dash.refusal = routingFormRefusal(longOptions);
  return dash;
}

std::string unknownOptionText(std::string_view argument) {
  // "-Z1" means "/Z1", and so for every letter of the table; for anything
  // else the zone option serves as example.
  std::string slashForm = "/Z2";
  // The length is tested first, as a lone "-" has no second character. The rest is copied as
  // typed: "-nNODELIST.*" shows "/nNODELIST.*".
  if (argument.size() >= 2 && argument[1] != '-' && optionWithLetter(argument[1])) {
    slashForm = "/" + std::string(argument.substr(1));
  }
  return "Unknown option " + std::string(argument) + ": options start with /, as in " + slashForm;
}

std::string versionRowText() {
  return std::string("NETLOOM ") + versionText + " (" + NETLOOM_BUILD_VERSION + ")";
}

bool asksForUsage(std::string_view commandTail) {
  return commandTail.find('?') != std::string_view::npos;
}

bool asksForUsage(const CommandWords& words) {
  return std::ranges::any_of(words, [](const std::string& word) { return asksForUsage(word); });
}

void showUsage(Console& console) {
  static constexpr const char* SlashRows[] = {
      "This program generates a routing-file for FrontDoor/InterMail/Squish.",
      "",
      "Syntax: NETLOOM <parameterlist>",
      "",
      " Parameter      Meaning                          Default",
      " ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
      " /N<Dir/Name>   your Nodelist-dir and name       NODELIST.*",
      " /Z<Zone>       Zone to work on                  2",
      " /S<String>     routing-String meaning 'all'     * (for FD)",
      " /R<String>     Route-command                    route-to (for FD)",
      " /O<Filename>   Output-filename                  ROUTE.FD (for FD)",
      " /D             Debug-mode (more screen-output)  disabled",
      " /L<Number>     Split longer route statements    no limit",
      "",
      "Long forms: --name=VALUE or --name VALUE; a value is one word of the shell.",
  };
  console.showText("NETLOOM ");
  console.showText(versionText);
  console.showText(" - routing from the nodelist");
  console.endLine();
  auto showRow = [&console](std::string_view row) {
    console.showText(row);
    console.endLine();
  };
  for (const char* row : SlashRows) showRow(row);
  // Columns count from 1: a form is filled up to 23 characters so that its meaning starts in
  // column 24. A form of 23 or more gets one blank and pushes its meaning to the right.
  constexpr std::size_t MeaningColumn = 24;
  for (const Option& option : optionTable()) {
    std::string row = " --" + std::string(option.longName);
    if (option.takesValue()) row += "=" + std::string(option.valueName);
    row.resize(std::max(row.size() + 1, MeaningColumn - 1), ' ');
    showRow(row + std::string(option.meaning));
  }
  showRow("");
  showRow("Example: NETLOOM /nd:\\nodelist\\nodelist.* /z1 /sAll /oc:\\im\\route.im");
}

namespace {

/// "<verdict> <word> (<advice>)", the word shortened in its middle when the
/// row would not fit in 79 columns (a row of 80 would wrap before its end).
std::string ignoredRow(std::string_view verdict, std::string_view word, std::string_view advice) {
  constexpr std::size_t RowWidth = ScreenWidth - 1;
  constexpr std::string_view Gap = "...";
  std::size_t fixed = verdict.size() + 1 + 2 + advice.size() + 1;
  std::string shown(word);
  if (fixed + shown.size() > RowWidth) {
    // The sizes are unsigned, so the subtraction is made only when something is left; otherwise
    // the dots alone stand for the word. An odd room gives the front the extra character: 25
    // splits into 13 and 12.
    std::size_t room = RowWidth > fixed + Gap.size() ? RowWidth - fixed - Gap.size() : 0;
    std::size_t tail = room / 2;
    shown = std::string(word.substr(0, room - tail)) + std::string(Gap) +
            std::string(word.substr(word.size() - tail));
  }
  return std::string(verdict) + " " + shown + " (" + std::string(advice) + ")";
}

// Works directly on the settings it refers to, which must outlive it, so the order of calls is the
// order of effect.
class Parser {
 public:
  explicit Parser(Settings& settings) : settings_(settings) {}

  // A piece holds one option at most: the letter after its first '/', then the rest as its value.
  // "x/Z7" sets the zone to "7" without a row for the x, and "/Z2/D" sets it to "2/D".
  void plainWord(std::string_view word) {
    // Only a blank ends a slash option: a '/' inside belongs to its value,
    // and text before the first '/' of a piece is outside any option.
    bool holdsBlank = word.find(' ') != std::string_view::npos;
    for (std::string_view piece : piecesBetweenBlanks(word)) {
      std::size_t slash = piece.find('/');
      if (slash == std::string_view::npos) {
        // holdsBlank speaks for the whole argument, so in "/Rroute normal" the piece "normal" gets
        // the advice on blanks; a '.' is looked for only after that.
        ignore(piece, holdsBlank ? "a blank ends a / option: use the -- form"
                      : piece.find('.') != std::string::npos
                          ? "a nodelist goes in --nodelist="
                          : "not an option: options start with / or --");
        continue;
      }
      std::string_view token = piece.substr(slash + 1);
      const Option* option = token.empty() ? nullptr : optionWithLetter(token[0]);
      if (token.empty()) {
        ignore(piece, "a letter must follow the /; see netloom --help");
      } else if (!option) {
        ignore(piece, "no option /" + std::string(token.substr(0, 1)) + "; see netloom --help");
      } else {
        apply(*option, piece, std::string(token.substr(1)));
      }
    }
  }

  // A value without doubt is applied silently. A doubtful one gets a row: "/Labc" is not applied
  // and says "Ignored:", while "--verb=a/b" is applied and says "Odd value:".
  void apply(const Option& option, std::string_view typed, const std::string& value) {
    std::string_view advice = option.doubt ? option.doubt(value) : "";
    // A row that says "Ignored:" must mean it: such a value leaves the
    // setting as an earlier word made it.
    if (advice.empty() || !option.doubtfulValueIgnored) option.apply(settings_, value);
    if (advice.empty()) return;
    settings_.ignoredWords.push_back(
        {std::string(typed),
         ignoredRow(option.doubtfulValueIgnored ? "Ignored:" : "Odd value:", typed, advice)});
  }

  void ignore(std::string_view word, std::string_view advice) {
    settings_.ignoredWords.push_back({std::string(word), ignoredRow("Ignored:", word, advice)});
  }

 private:
  Settings& settings_;
};

void showSummaryRow(Console& console, std::string_view label, std::string_view value) {
  console.showText(label);
  console.showText(value);
  console.endLine();
}

}  // namespace

void parseCommandLine(const CommandWords& words, Settings& settings, Console& console) {
  console.showText("Parsing commandline... ");
  Parser parser(settings);
  for (const CommandItem& item : scanWords(words)) {
    switch (item.kind) {
      case CommandItem::Kind::Plain:
        parser.plainWord(item.typed);
        break;
      case CommandItem::Kind::Long:
        parser.apply(*item.option, item.typed, item.value);
        break;
      default:
        // Only a run started without the program's own argument check gets
        // here: the usage screen, the version row and refusals come first.
        parser.ignore(item.typed, "not an option of a run");
        break;
    }
  }
  // This must follow the loop, since the words themselves may switch on the debug mode that
  // decides whether the summary is shown.
  console.endStep(settings.debugMode, [&] {
    console.endLine();
    showSummaryRow(console, " Zone: ", settings.zoneText);
    showSummaryRow(console, " 'All'-string: ", settings.allMaskText);
    showSummaryRow(console, " Routing-command: ", settings.routeVerb);
    showSummaryRow(console, " Output-filename: ", settings.outputFileName);
    showSummaryRow(console, " Nodelist-path and -filename: ", settings.nodelistPattern);
    if (settings.lineLimit >= 1)
      showSummaryRow(console, " Route-line limit: ", settings.lineLimitText);
  });
  // Shown only now, as a row written during the loop would land in the middle of the "Parsing
  // commandline..." row.
  for (const IgnoredWord& ignored : settings.ignoredWords) {
    console.showText(ignored.row);
    console.endLine();
  }
}

}  // namespace netloom
