// The difference-file engine on arbitrary old lists and difference files,
// against a plain reading that works by line index: the same new list, or
// a problem on the same line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "nodelist/nodediff.h"

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class VectorLines final : public netloom::LineSource {
 public:
  explicit VectorLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::optional<std::string_view> nextLine() override {
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

class TextSink final : public netloom::LineSink {
 public:
  void addLine(std::string_view line) override { text.append(line).append("\r\n"); }
  std::string text;
};

/// The new list, or the 1-based line of the difference file at fault.
struct Plain {
  std::string newList;
  std::size_t problemLine = 0;
};

Plain plainReading(const std::vector<std::string>& old, const std::vector<std::string>& diff) {
  Plain result;
  std::size_t at = 0;  // the old list's next line
  std::size_t i = 1;   // the difference file's next line, 0-based; its line 0 is the first line
  while (i < diff.size()) {
    const std::string& command = diff[i];
    bool digits = command.size() >= 2 && command.size() <= 6 &&
                  command.find_first_not_of("0123456789", 1) == std::string::npos;
    long count = digits ? std::strtol(command.c_str() + 1, nullptr, 10) : 0;
    if (!digits || count < 1 || count > 32767 ||
        (command[0] != 'A' && command[0] != 'C' && command[0] != 'D')) {
      result.problemLine = i + 1;
      return result;
    }
    auto n = static_cast<std::size_t>(count);
    if (command[0] == 'A') {
      if (i + n >= diff.size()) {
        result.problemLine = i + 1;
        return result;
      }
      for (std::size_t k = 1; k <= n; ++k) result.newList += diff[i + k] + "\r\n";
      i += n + 1;
      continue;
    }
    if (at + n > old.size()) {
      result.problemLine = i + 1;
      return result;
    }
    if (command[0] == 'C') {
      for (std::size_t k = 0; k < n; ++k) result.newList += old[at + k] + "\r\n";
    }
    at += n;
    ++i;
  }
  if (at < old.size()) result.problemLine = diff.empty() ? 1 : diff.size();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t split = bytes.find('\0');
  if (split == std::string::npos) return 0;
  std::vector<std::string> old = splitLines(bytes.substr(0, split));
  std::vector<std::string> diff = splitLines(bytes.substr(split + 1));
  if (diff.empty()) return 0;

  VectorLines oldList(old), rest(std::vector<std::string>(diff.begin() + 1, diff.end()));
  TextSink sink;
  netloom::DiffProblem problem = netloom::applyDiff(oldList, rest, sink);
  Plain want = plainReading(old, diff);
  if (problem.line != want.problemLine) std::abort();
  if (problem.line == 0 && sink.text != want.newList) std::abort();
  return 0;
}
