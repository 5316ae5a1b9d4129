#include "routing/generate_routing_file.h"

#include <set>

#include "routing/route_directive.h"
#include "routing/route_statement.h"
#include "routing/routing_lines.h"
#include "text/text_ops.h"

namespace netloom {

namespace {

/// The row a directive routes: one that holds the region and has not been
/// routed yet. Region 0 is never routed, nor is a directive without a via
/// address: its statement's first target would pass for the via.
std::optional<int> rowToRoute(const RegionTable& regions, const RouteDirective& directive) {
  if (directive.region.isZero() || directive.viaText.empty()) return std::nullopt;
  std::optional<int> row = regions.findRegion(directive.region);
  if (!row || !regions.isFilled(*row)) return std::nullopt;
  return row;
}

/// The findings a directive gives by itself, before it routes anything.
void checkDirective(const RegionTable& regions, const RouteDirective& directive,
                    std::string_view line, CheckFindings& findings) {
  if (directive.viaText.empty()) {
    findings.addFinding("Directive without a via address routes nothing: " + std::string(line));
  } else if (!regions.findRegion(directive.region)) {
    findings.addFinding("Directive for a region the zone does not have: " + std::string(line));
  }
}

void checkStatementParts(const Settings& settings, const StatementWriter& writer,
                         const RouteDirective& directive, const std::vector<StatementPart>& parts,
                         CheckFindings& findings) {
  if (parts.size() > 1 && !writer.onePerTarget()) {
    findings.addFinding("Route statement of region " + directive.regionText + " split into " +
                        std::to_string(parts.size()) + " lines of at most " +
                        settings.lineLimitText + " characters");
  }
  for (const StatementPart& part : parts) {
    for (const std::string& line : part.lines) {
      if (!writer.passesLimit(line)) continue;
      // Only a part of one target passes the limit.
      findings.addFinding("Route statement of region " + directive.regionText + ": target " +
                          part.targets.front() + " alone passes " + settings.lineLimitText +
                          " characters");
    }
  }
}

class TemplatePass {
 public:
  TemplatePass(const Settings& settings, ZoneTables& zone, RoutingIo io, RoutingLines& lines,
               CheckFindings* findings)
      : settings_(settings),
        zone_(zone),
        io_(io),
        lines_(lines),
        writer_(settings),
        findings_(findings) {}

  void copyLine(std::string_view line) {
    std::optional<RouteDirective> directive = parseRouteDirective(line);
    if (directive && findings_) checkDirective(zone_.regions, *directive, line, *findings_);
    std::optional<int> row = directive ? rowToRoute(zone_.regions, *directive) : std::nullopt;
    if (row) {
      routeRegion(line, *directive, *row);
    } else if (!line.empty()) {
      lines_.write(line);
    }
  }

  /// Ends the pass's console row: "Ok.", or the unrouted regions.
  RoutingSummary finish() {
    summary_.unroutedRegions = zone_.regions.unroutedRegions();
    Console& console = io_.console;
    console.endStep(settings_.debugMode, [&] {
      console.showText(" Unrouted Regions in Zone ");
      console.showText(settings_.zoneText);
      console.showText(":");
      for (RegionKey key : summary_.unroutedRegions) {
        console.showText(" R");
        console.showText(key.text());
      }
      console.endLine();
    });
    return summary_;
  }

 private:
  void routeRegion(std::string_view line, const RouteDirective& directive, int row) {
    Console& console = io_.console;
    if (settings_.debugMode) {
      console.showText(" Route Region ");
      console.showText(directive.regionText);
      console.showText(" via ");
      console.showText(directive.viaText);
      console.showText("... ");
    }
    const Region& region = zone_.regions.row(row);
    RouteStatement statement = regionStatement(settings_, region, zone_.nodes, directive.viaText);
    if (writer_.onePerTarget()) dropTargetsWritten(statement.targets);
    std::vector<StatementPart> parts = writer_.write(statement);
    std::string named = substituteRegionName(line, region.name);
    zone_.regions.markRouted(row);
    ++summary_.statementsWritten;
    if (findings_) {
      findings_->statementWritten(row);
      checkStatementParts(settings_, writer_, directive, parts, *findings_);
    }
    lines_.write(named);
    for (const StatementPart& part : parts) {
      for (const std::string& statementLine : part.lines) lines_.writeStatement(statementLine);
    }
    if (settings_.debugMode) {
      console.showText("Ok.");
      console.endLine();
    }
  }

  /// One statement per target: the tossers take the first statement that
  /// names a target, and SBBSecho drops a second section of the same name,
  /// so a target an earlier statement wrote is left out.
  void dropTargetsWritten(std::vector<std::string>& targets) {
    std::erase_if(
        targets, [&](const std::string& target) { return !targetsWritten_.insert(target).second; });
  }

  const Settings& settings_;
  ZoneTables& zone_;
  RoutingIo io_;
  RoutingLines& lines_;
  StatementWriter writer_;
  CheckFindings* findings_;
  RoutingSummary summary_;
  std::set<std::string> targetsWritten_;
};

}  // namespace

RoutingSummary generateRoutingFile(const Settings& settings, ZoneTables& zone,
                                   const NodelistSource& nodelist, RoutingIo io,
                                   CheckFindings* findings) {
  Console& console = io.console;
  InputFiles& files = io.input.files();
  const std::string templateName = upperCase(settings.templateFileName);
  console.showText("Opening file <");
  console.showText(templateName);
  console.showText("> for input... ");
  files.openForInput(InputFile::Template, settings.templateFileName);
  console.showText("Ok.");
  console.endLine();

  const std::string shownName = upperCase(settings.outputFileName);
  console.showText("Opening file <");
  console.showText(shownName);
  console.showText("> for output... ");
  io.output.openForOutput(settings.outputFileName,
                          {files.identity(InputFile::Template), nodelist.identity});
  console.showText("Ok.");
  console.endLine();

  RoutingLines lines(io.output, settings.commentText);
  lines.writeHeader(io.clock, nodelist.fileName);

  console.showText("Generating file <");
  console.showText(shownName);
  console.showText("> from file <");
  console.showText(templateName);
  console.showText(">... ");
  if (settings.debugMode) console.endLine();
  TemplatePass pass(settings, zone, io, lines, findings);
  while (!io.input.atEndOfFile(InputFile::Template)) {
    pass.copyLine(io.input.readLineOrAbort(InputFile::Template));
  }
  RoutingSummary summary = pass.finish();

  lines.writeFooter();
  io.output.closeFile();
  files.closeFile(InputFile::Template);
  return summary;
}

}  // namespace netloom
