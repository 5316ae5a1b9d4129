#include "run/check_run.h"

#include "nodelist/whole_list_pass.h"
#include "platform/file_names.h"
#include "routing/findings_file.h"

namespace netloom {

int finishCheck(const Settings& settings, const ZoneTables& zone, const ChosenNodelist& nodelist,
                CheckReport& report, AbortableInput& input, FileSystem& fileSystem,
                Console& console) {
  constexpr int ProblemStatus = 3;
  console.showText("Checking the whole nodelist... ");
  WholeListReading reading = readWholeList(input, nodelist.openedPath, report.viaAddresses());
  console.showText("Ok.");
  console.endLine();
  report.viasListed(reading.listings);
  report.nodelistCrc(reading.crc.stated, reading.crc.computed);
  report.finish(zone.regions, zone.nodes);
  showCheckReport(console, report);
  if (!settings.findingsFileName.empty()) {
    // Never over an input, the template looked up as the pass found it, nor
    // over the routing file that a check leaves as it was.
    std::vector<FileIdentity> inputs{nodelist.identity};
    for (const std::string& name : {settings.templateFileName, settings.outputFileName}) {
      if (auto file = fileSystem.identity(resolveFileName(name, fileSystem)))
        inputs.push_back(*file);
    }
    writeFindingsFile(fileSystem, settings.findingsFileName, report, inputs);
  }
  return report.count(FindingKind::Problem) > 0 ? ProblemStatus : 0;
}

}  // namespace netloom
