// The line reader over arbitrary bytes and read sizes, checked against a
// plain split: CR or CR LF ends a line, the first Ctrl-Z ends the data, a
// line over the limit is error 15.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "files/input_files.h"
#include "platform/fake/fake_platform.h"
#include "testing/test_files.h"
#include "text/text_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t readSize = 1 + data[0] % 64;
  std::size_t bufferSize = 1 + data[1] % 128;
  std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  if (size > 2 && data[2] == 0xFF) bytes += std::string(netloom::MaxTextLength + 10, 'x');

  netloom::FakeFileSystem fs;
  fs.files["F"] = {bytes};
  fs.readSize = readSize;
  netloom::InputFiles files(fs, bufferSize);
  files.openForInput(netloom::InputFile::Nodelist, "F");
  netloom::testing::ReferenceLines expected =
      netloom::testing::referenceLines(bytes, netloom::MaxTextLength);

  std::vector<std::string> lines;
  int error = 0;
  try {
    // The line must survive the end test, which may refill the buffer.
    bool atEnd = files.atEndOfFile(netloom::InputFile::Nodelist);
    while (!atEnd) {
      std::string_view line = files.readLine(netloom::InputFile::Nodelist);
      atEnd = files.atEndOfFile(netloom::InputFile::Nodelist);
      lines.emplace_back(line);
    }
    files.readLine(netloom::InputFile::Nodelist);  // one read too many
  } catch (const netloom::ErrorStop& stop) {
    error = static_cast<int>(stop.number);
  }
  if (lines != expected.lines) std::abort();
  if (error != (expected.tooLong ? 15 : 62)) std::abort();

  // Skipping lines that begin with neither "R" nor "H," leaves out only such
  // lines, and never the last one, on the scan path the input picks.
  static const netloom::LineStarts RegionsAndHosts{"R", "H,"};
  // Read once: every later input forces a path of its own.
  static const netloom::ScanPath widest = netloom::chosenScanPath();
  netloom::forceScanPath(
      static_cast<netloom::ScanPath>(std::min(static_cast<int>(widest), data[1] % 3)));
  fs.files["F"] = {bytes};
  netloom::InputFiles skipping(fs, bufferSize);
  skipping.openForInput(netloom::InputFile::Nodelist, "F");
  std::size_t next = 0;
  std::string last;
  try {
    while (!skipping.atEndOfFile(netloom::InputFile::Nodelist)) {
      skipping.skipLinesNotStartingWith(netloom::InputFile::Nodelist, RegionsAndHosts);
      std::string line(skipping.readLine(netloom::InputFile::Nodelist));
      while (next < expected.lines.size() && expected.lines[next] != line) {
        const std::string& passed = expected.lines[next++];
        if (passed.starts_with('R') || passed.starts_with("H,")) std::abort();
      }
      if (next == expected.lines.size()) std::abort();
      ++next;
      last = line;
    }
  } catch (const netloom::ErrorStop& stop) {
    if (stop.number != netloom::ErrorNumber::TextTooLong || !expected.tooLong) std::abort();
    return 0;
  }
  if (!expected.lines.empty() && last != expected.lines.back()) std::abort();
  return 0;
}
