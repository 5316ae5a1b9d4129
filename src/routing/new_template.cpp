#include "routing/new_template.h"

#include "text/text_ops.h"

namespace netloom {

namespace {

/// The command line that runs the template: the options that say what the
/// routing file is.
std::string runLine(const Settings& settings) {
  std::string line = "netloom '/N" + settings.nodelistPattern + "' /Z" + settings.zoneText;
  if (!settings.mailerName.empty()) line += " --mailer=" + settings.mailerName;
  if (!settings.akaText.empty()) line += " --aka=" + settings.akaText;
  if (upperCase(settings.outputFileName) != "ROUTE.FD") line += " /O" + settings.outputFileName;
  if (upperCase(settings.templateFileName) != "NETLOOM.CFG") {
    line += " --template=" + settings.templateFileName;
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
