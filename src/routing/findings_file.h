#ifndef NETLOOM_ROUTING_FINDINGS_FILE_H_
#define NETLOOM_ROUTING_FINDINGS_FILE_H_

#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "routing/check_report.h"

namespace netloom {

/// Writes every problem and note of the report to the file name, one a
/// line (CheckReport::fileLine, CR LF), problems first. The file is
/// replaced whole, as the routing file is, and never over one of inputs.
/// Stops the run with the error number where that fails.
void writeFindingsFile(FileSystem& fileSystem, std::string_view name, const CheckReport& report,
                       const std::vector<FileIdentity>& inputs);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_FINDINGS_FILE_H_
