#include "run/command_line.h"

#include "run/mailer_options.h"
#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

std::string commandTailFrom(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  std::size_t first = tail.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : tail.substr(first);
}

DashArguments readDashArguments(int argc, const char* const* argv) {
  DashArguments dash;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!argument.starts_with('-')) continue;
    if (argument == "--help" || argument == "-h") {
      dash.help = true;
    } else if (argument == "--version") {
      dash.version = true;
    } else if (argument == "--check") {
      dash.check = true;
    } else if (isMailerOption(argument)) {
      // Read with its value by readMailerWords.
    } else if (dash.unknown.empty()) {
      dash.unknown = argument;
    }
  }
  return dash;
}

std::string unknownOptionText(std::string_view argument) {
  // "-Z1" means "/Z1"; for anything else the zone option serves as example.
  std::string slashForm = "/Z2";
  if (argument.size() >= 2 && argument[1] != '-' &&
      std::string_view("NZSROD").find(static_cast<char>(
          upperCaseByte(static_cast<unsigned char>(argument[1])))) != std::string_view::npos) {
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

void showUsage(Console& console) {
  static constexpr const char* Rows[] = {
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
      "",
      "Example: NETLOOM /nd:\\nodelist\\nodelist.* /z1 /sAll /oc:\\im\\route.im",
  };
  console.showText("NETLOOM ");
  console.showText(versionText);
  console.showText(" - routing from the nodelist");
  console.endLine();
  for (const char* row : Rows) {
    console.showText(row);
    console.endLine();
  }
}

namespace {

void applyOption(std::string_view token, Settings& settings) {
  if (token.empty()) return;
  char letter = static_cast<char>(upperCaseByte(static_cast<unsigned char>(token[0])));
  std::string value(token.substr(1));
  switch (letter) {
    case 'N':
      settings.nodelistPattern = value;
      break;
    case 'Z':
      settings.zoneText = value;
      break;
    case 'S':
      settings.allMaskText = value;
      break;
    case 'R':
      settings.routeVerb = value;
      break;
    case 'O':
      settings.outputFileName = value;
      break;
    case 'D':
      settings.debugMode = true;
      break;
    case 'L': {
      settings.lineLimitText = value;
      float limit = leadingNumber(value);
      settings.lineLimit = limit >= 1 ? limit : 0;
      break;
    }
    default:
      break;
  }
}

void showSummaryRow(Console& console, std::string_view label, std::string_view value) {
  console.showText(label);
  console.showText(value);
  console.endLine();
}

}  // namespace

void parseCommandLine(std::string_view commandTail, Settings& settings, Console& console) {
  console.showText("Parsing commandline... ");
  std::string_view rest = commandTail;
  std::size_t slash = rest.find('/');
  while (slash != std::string_view::npos) {
    // Only a blank ends an option: a '/' inside belongs to its value.
    std::string_view token = rest.substr(slash + 1);
    std::size_t blank = token.find(' ');
    if (blank != std::string_view::npos) {
      rest = token.substr(blank + 1);
      token = token.substr(0, blank);
    } else {
      rest = {};
    }
    applyOption(token, settings);
    slash = rest.find('/');
  }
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
}

}  // namespace netloom
