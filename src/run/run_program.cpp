#include "run/run_program.h"

#include <new>
#include <optional>

#include "base/error_words.h"
#include "base/run_end.h"
#include "base/settings.h"
#include "console/console.h"
#include "files/abortable_input.h"
#include "files/input_files.h"
#include "files/output_file.h"
#include "nodelist/apply_nodediffs.h"
#include "nodelist/scan_zone.h"
#include "nodelist/select_nodelist.h"
#include "routing/generate_routing_file.h"
#include "routing/new_template.h"
#include "run/check_run.h"
#include "run/command_line.h"
#include "tables/zone_tables.h"
#include "text/number_text.h"

namespace netloom {

namespace {

void showErrorReport(Console& console, const ErrorStop& stop, const Platform& platform) {
  // The report always starts on a fresh row and has no line end of its own.
  console.endLine();
  console.showText("Error");
  console.showText(numberText(static_cast<float>(stop.number)));
  console.showText(" at pgm-ctr:");
  console.showText(numberText(static_cast<float>(stop.location)));
  console.endLine();
  console.showText(errorWords(stop.number, stop.file));
  if (platform.workingDirectory) {
    console.showText(errorPlace(stop.number, stop.file, platform.workingDirectory()));
  }
}

/// A run of --apply-diff: the difference files applied in turn, no routing
/// file written. A refused request ends the run with its row.
void applyDiffFiles(const Settings& settings, Platform& platform, Console& console,
                    InputFiles& inputs, OutputFile& output) {
  constexpr int WrongUse = 2;
  auto refuse = [&console](std::string_view row) {
    console.showText(row);
    console.endLine();
    throw RunEnd{WrongUse};
  };
  if (settings.checkMode) refuse("--check does not go with --apply-diff: apply, then check");
  for (const std::string& name : settings.diffFiles) {
    if (name.empty()) refuse("Option --apply-diff= needs a file: --apply-diff=NODEDIFF.123");
  }
  applyNodediffs(settings, platform, console, inputs, output);
}

/// The work of a run from the zone of the newest list: a starter template,
/// or the routing file (with --check, its report). Returns the exit status:
/// 0, or 3 after a --check run with a problem.
int buildFromZone(const Settings& settings, Platform& platform, Console& console,
                  InputFiles& inputs, OutputFile& output) {
  // From the nodelist's open on: an open that waits (a FIFO) takes Esc too.
  AbortableInput input(inputs, platform.fileSystem, platform.keyboard, console);
  ChosenNodelist nodelist = selectNodelist(settings, platform.directorySearch, inputs, console);
  ZoneTables zone = scanZone(settings, input, console);
  if (settings.newTemplate) {
    if (settings.checkMode) output.discardWrites();
    writeNewTemplate(settings, zone, nodelist.nodelistFileName, output, console);
    return 0;
  }
  std::optional<CheckReport> report;
  if (settings.checkMode) {
    report.emplace(settings);
    // The command line's words that set nothing come first: each is a problem.
    for (const IgnoredWord& ignored : settings.ignoredWords) {
      report->add({FindingKind::Problem, "ignored-word", "", ignored.word, ignored.row});
    }
    output.discardWrites();
  }
  generateRoutingFile(settings, zone, {nodelist.nodelistFileName, nodelist.identity},
                      {input, output, platform.clock, console}, report ? &*report : nullptr);
  if (!report) return 0;
  return finishCheck(settings, zone, nodelist, *report, input, platform.fileSystem, console);
}

/// The phases in their fixed order; each returns what it found. The run
/// ends here, with "NETLOOM done." and the exit status of its work.
int runPhases(const CommandWords& commandWords, bool checkMode, Platform& platform,
              Console& console, InputFiles& inputs, OutputFile& output) {
  Settings settings;
  settings.checkMode = checkMode;
  if (asksForUsage(commandWords)) {
    showUsage(console);
    return 0;
  }
  parseCommandLine(commandWords, settings, console);
  int exitStatus = 0;
  if (!settings.diffFiles.empty()) {
    applyDiffFiles(settings, platform, console, inputs, output);
  } else {
    exitStatus = buildFromZone(settings, platform, console, inputs, output);
  }
  console.showText("NETLOOM done.");
  console.endLine();
  return exitStatus;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, Platform& platform) {
  constexpr int WrongUse = 2;
  CommandWords words = commandWordsFrom(argc, argv);
  if (asksForUsage(words)) return runProgram(words, platform);
  DashArguments dash = readDashArguments(words);
  if (dash.help) return runProgram("?", platform);
  if (dash.version || !dash.refusal.empty()) {
    Console console(platform.terminal);
    console.showText(dash.version ? versionRowText() : dash.refusal);
    console.endLine();
    return dash.version ? 0 : WrongUse;
  }
  return runProgram(words, platform);
}

int runProgram(std::string_view commandTail, Platform& platform, bool checkMode) {
  return runProgram(commandWordsOf(commandTail), platform, checkMode);
}

int runProgram(const CommandWords& commandWords, Platform& platform, bool checkMode) {
  Console console(platform.terminal, &platform.clock);
  int exitStatus = 0;
  {
    // Declared before the try block so they close only after the report.
    InputFiles inputs(platform.fileSystem);
    OutputFile output(platform.fileSystem);
    try {
      try {
        exitStatus = runPhases(commandWords, checkMode, platform, console, inputs, output);
      } catch (const std::bad_alloc&) {
        stopWithError(ErrorNumber::OutOfMemory, Location::Memory);
      }
    } catch (const RunEnd& end) {
      exitStatus = end.exitStatus;
    } catch (const ErrorStop& stop) {
      showErrorReport(console, stop, platform);
      exitStatus = static_cast<int>(stop.number);
    }
  }
  console.finish();
  return exitStatus;
}

}  // namespace netloom
