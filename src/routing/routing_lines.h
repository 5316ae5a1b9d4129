#ifndef NETLOOM_ROUTING_ROUTING_LINES_H_
#define NETLOOM_ROUTING_ROUTING_LINES_H_

#include <string>
#include <string_view>

#include "files/output_file.h"
#include "platform/platform.h"

namespace netloom {

/// The lines of the routing file. A comment line (one that begins with ';':
/// the header, the footer, the template's comments and directives) begins
/// with the mailer's comment text instead; a statement's line is written as
/// it stands.
class RoutingLines {
 public:
  /// The comment text must outlive this.
  RoutingLines(OutputFile& output, const std::string& commentText)
      : output_(output), commentText_(commentText) {}

  void write(std::string_view line);
  void writeStatement(std::string_view line) { output_.writeLine(line); }
  /// The header names the time and the nodelist; one reading of the clock,
  /// so date and time belong to the same instant.
  void writeHeader(Clock& clock, const std::string& nodelistFileName);
  void writeFooter();

 private:
  OutputFile& output_;
  const std::string& commentText_;
  std::string buffer_;
};

}  // namespace netloom

#endif  // NETLOOM_ROUTING_ROUTING_LINES_H_
