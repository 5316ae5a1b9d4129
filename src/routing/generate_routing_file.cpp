/*
 * Copies the template to the routing file line by line and puts a route statement below each
 * directive that can be routed. generateRoutingFile opens the files, writes header and footer and
 * drives a TemplatePass, which parses a line, looks up its region's row and either routes it or
 * copies it. The region table carries the state between lines: a row is marked once routed, and
 * what is left unmarked at the end is shown and returned as unrouted. A CheckReport, if given, is
 * told of the same steps and does not change the output.
 */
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

// One run over the template. It keeps references to the caller's settings, tables and lines, so it
// must not outlive them, and its summary and set of written targets build up over the whole run,
// so a new run needs a new object.
class TemplatePass {
 public:
  TemplatePass(const Settings& settings, ZoneTables& zone, RoutingIo io, RoutingLines& lines,
               CheckReport* report)
      : settings_(settings),
        zone_(zone),
        io_(io),
        lines_(lines),
        writer_(settings),
        report_(report) {}

  void copyLine(std::string_view line) {
    std::optional<RouteDirective> directive = parseRouteDirective(line);
    if (report_) {
      // Told before the line is routed, so that the report sees the region table as the directive
      // found it and can tell a repeated directive from the first.
      directive ? report_->directive(zone_.regions, *directive, line) : report_->templateLine(line);
    }
    // A directive that gets no row is not lost: it is copied below like any other line. Empty
    // lines are left out of the routing file.
    std::optional<int> row = directive ? rowToRoute(zone_.regions, *directive) : std::nullopt;
    if (row) {
      routeRegion(line, *directive, *row);
    } else if (!line.empty()) {
      lines_.write(line);
    }
  }

  /// Ends the pass's console row: "Ok.", or the unrouted regions.
  RoutingSummary finish() {
    // Read after the last line, since any directive up to there may still mark a region as routed.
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
    // With regions 24 and 25 both naming 2:2/0, the statement of 25 loses that target. A statement
    // may lose all its targets this way; its region is still marked routed and counted.
    if (writer_.onePerTarget()) dropTargetsWritten(statement.targets);
    std::vector<StatementPart> parts = writer_.write(statement);
    // The statement and the named line are both made from the row before it is marked; region is
    // not read after that.
    std::string named = substituteRegionName(line, region.name);
    zone_.regions.markRouted(row);
    ++summary_.statementsWritten;
    if (report_) report_->statementWritten(row, directive, parts, writer_.onePerTarget());
    // The directive itself stays in the routing file, with the region's name filled in, above the
    // lines of its statement.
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
    // insert reports false for a text already in the set, so the test both records a target and
    // finds repeats, within one statement too. Targets are compared as exact text.
    std::erase_if(
        targets, [&](const std::string& target) { return !targetsWritten_.insert(target).second; });
  }

  const Settings& settings_;
  ZoneTables& zone_;
  RoutingIo io_;
  RoutingLines& lines_;
  StatementWriter writer_;
  // Null when the run is not checked.
  CheckReport* report_;
  RoutingSummary summary_;
  std::set<std::string> targetsWritten_;
};

}  // namespace

// The template has to be open before the output is, because its identity is one of those the
// output must not replace. The footer goes in after the pass and before the output is closed.
RoutingSummary generateRoutingFile(const Settings& settings, ZoneTables& zone,
                                   const NodelistSource& nodelist, RoutingIo io,
                                   CheckReport* report) {
  Console& console = io.console;
  InputFiles& files = io.input.files();
  // The upper-case names are for the console; the files are opened by the names as set.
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
  // In debug mode each routed region shows a row of its own, so this one is ended first; otherwise
  // the pass's finish completes it.
  if (settings.debugMode) console.endLine();
  TemplatePass pass(settings, zone, io, lines, report);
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
