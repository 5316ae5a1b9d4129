#include "routing/new_template.h"

#include <utility>

#include "routing/mailer_presets.h"
#include "text/text_ops.h"

namespace netloom {

namespace {

/// The text for inside single quotes: each quote ends them, is escaped and
/// opens them again.
std::string quotedForShell(std::string_view value) {
  std::string text;
  for (char c : value) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text;
}

/// A value as the shell gives it back: as it stands when every byte of it
/// is one the shell takes literally, else in single quotes.
std::string shellValue(std::string_view value) {
  constexpr std::string_view Plain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./:=,+@%";
  if (!value.empty() && value.find_first_not_of(Plain) == std::string_view::npos) {
    return std::string(value);
  }
  return "'" + quotedForShell(value) + "'";
}

/// The command line that runs the template: the options that say what the
/// routing file is, each value one word of the shell.
std::string runLine(const Settings& settings) {
  // A blank ends a slash option: a value with one takes the long form.
  auto hasBlank = [](std::string_view value) {
    return value.find_first_of(" \t") != std::string_view::npos;
  };
  std::string line = hasBlank(settings.nodelistPattern)
                         ? "netloom --nodelist=" + shellValue(settings.nodelistPattern)
                         : "netloom '/N" + quotedForShell(settings.nodelistPattern) + "'";
  line += " /Z" + shellValue(settings.zoneText);
  Settings preset;
  if (!settings.mailerName.empty()) {
    line += " --mailer=" + settings.mailerName;
    applyMailerPreset(*mailerPreset(settings.mailerName), preset);
  }
  // The settings typed beside the preset, or without one.
  const std::pair<std::string_view, std::string Settings::*> Form[] = {
      {"verb", &Settings::routeVerb},      {"all", &Settings::allMaskText},
      {"limit", &Settings::lineLimitText}, {"statement", &Settings::statementFormat},
      {"comment", &Settings::commentText},
  };
  for (const auto& [name, field] : Form) {
    if (settings.*field == preset.*field) continue;
    line += " --" + std::string(name) + "=" + shellValue(settings.*field);
  }
  if (!settings.akaText.empty()) line += " --aka=" + shellValue(settings.akaText);
  if (upperCase(settings.outputFileName) != "ROUTE.FD") {
    line += (hasBlank(settings.outputFileName) ? " --output=" : " /O") +
            shellValue(settings.outputFileName);
  }
  if (upperCase(settings.templateFileName) != "NETLOOM.CFG") {
    line += " --template=" + shellValue(settings.templateFileName);
  }
  return line;
}

}  // namespace

std::vector<std::string> newTemplateLines(const Settings& settings, const ZoneTables& zone,
                                          const std::string& nodelistFileName) {
  const std::string& z = settings.zoneText;
  std::vector<std::string> lines{
      "; NETLOOM template for zone " + z + " of " + upperCase(nodelistFileName),
      "; Run: " + runLine(settings),
      "; Each region below goes via its own coordinator; change the via",
      "; where your mail for a region takes another way.", ""};
  for (int r = 1; r <= zone.regions.regionCount(); ++r) {
    const std::string& number = zone.regions.row(r).numberText;
    lines.push_back("; R" + number + " " + z + ":" + number + "/0 %NAME%");
  }
  lines.emplace_back("");
  lines.emplace_back("; Here, last, goes the statement that sends all other mail to your");
  lines.emplace_back("; uplink: the mailers take the first statement that fits.");
  return lines;
}

void writeNewTemplate(const Settings& settings, const ZoneTables& zone,
                      const std::string& nodelistFileName, OutputFile& output, Console& console) {
  console.showText("Opening file <");
  console.showText(upperCase(settings.templateFileName));
  console.showText("> for output... ");
  output.refuseExisting();
  output.openForOutput(settings.templateFileName, {});
  console.showText("Ok.");
  console.endLine();
  console.showText("Writing a template for zone ");
  console.showText(settings.zoneText);
  console.showText("... ");
  for (const std::string& line : newTemplateLines(settings, zone, nodelistFileName)) {
    output.writeLine(line);
  }
  output.closeFile();
  console.showText("Ok.");
  console.endLine();
}

}  // namespace netloom
