#include "routing/findings_file.h"

#include "files/output_file.h"

namespace netloom {

void writeFindingsFile(FileSystem& fileSystem, std::string_view name, const CheckReport& report,
                       const std::vector<FileIdentity>& inputs) {
  // The routing file's writer, without its file: the one way a file of
  // netloom's is replaced.
  OutputFile file(fileSystem);
  file.openForOutput(name, inputs);
  for (const Finding& finding : report.findings()) file.writeLine(CheckReport::fileLine(finding));
  file.closeFile();
}

}  // namespace netloom
