#include "nodelist/apply_nodediffs.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "base/run_end.h"
#include "files/abortable_input.h"
#include "files/line_end_mask.h"
#include "nodelist/nodediff.h"
#include "nodelist/nodelist_crc.h"
#include "nodelist/select_nodelist.h"
#include "platform/file_names.h"
#include "text/text_ops.h"

namespace netloom {

namespace {

constexpr int CandidateFile = 0;  // a list looked at, or the list of the new name
constexpr int BaseFile = 1;
constexpr int DiffFile = 2;
constexpr int NewListFile = 2;  // the output's own number

/// The lines of an open input file, each read with a look for Esc.
class InputLines final : public LineSource {
 public:
  InputLines(AbortableInput& input, int fileNumber) : input_(input), fileNumber_(fileNumber) {}
  std::optional<std::string_view> nextLine() override {
    if (input_.atEndOfFile(fileNumber_)) return std::nullopt;
    return input_.readLineOrAbort(fileNumber_);
  }

 private:
  AbortableInput& input_;
  int fileNumber_;
};

/// The new list, still in memory, as the one file of a file system: its CRC
/// is then worked out by the very reading --check gives a list on disk.
class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(std::string_view contents) : contents_(contents) {}
  OpenResult<ReadableFile> openForReading(const std::string&) override {
    return {std::make_unique<MemoryFile>(contents_), ErrorNumber::PathFileAccess};
  }
  OpenResult<WritableFile> openForWriting(const std::string&) override {
    return {nullptr, ErrorNumber::PermissionDenied};
  }
  bool exists(const std::string&) override { return true; }
  std::vector<std::string> listDirectory(const std::string&) override { return {}; }
  std::optional<FileIdentity> identity(const std::string&) override { return std::nullopt; }

 private:
  class MemoryFile final : public ReadableFile {
   public:
    explicit MemoryFile(std::string_view contents) : rest_(contents) {}
    ReadResult read(char* buffer, std::size_t capacity) override {
      std::size_t count = std::min(capacity, rest_.size());
      std::memcpy(buffer, rest_.data(), count);
      rest_.remove_prefix(count);
      return {count, std::nullopt};
    }
    FileIdentity identity() const override { return {}; }

   private:
    std::string_view rest_;
  };

  std::string_view contents_;
};

[[noreturn]] void endWith(Console& console, DiffStatus status, std::string_view row) {
  console.showText(row);
  console.endLine();
  throw RunEnd{static_cast<int>(status)};
}

std::string shown(std::string_view path) { return "<" + upperCase(path) + ">"; }

struct Base {
  std::string path;
  FileIdentity identity;
};

/// The newest list of the pattern whose first line is firstLine; never the
/// difference file itself, which begins the same way.
std::optional<Base> findBase(const Settings& settings, DirectorySearch& search,
                             AbortableInput& input, std::string_view firstLine,
                             const FileIdentity& diffIdentity) {
  std::string directory = splitPath(settings.nodelistPattern).directory;
  std::vector<Base> matches;
  std::vector<float> numbers;
  if (!search.beginSearch(settings.nodelistPattern)) return std::nullopt;
  std::vector<std::string> names;
  while (!search.searchFinished()) names.push_back(search.nextName());
  for (const std::string& name : names) {
    float number = nodelistNumber(name);
    if (number <= 0 || name.ends_with('\\')) continue;
    input.files().openForInput(CandidateFile, directory + name, InputFiles::NameCase::Exact);
    FileIdentity identity = input.files().identity(CandidateFile);
    bool same = identity != diffIdentity && !input.atEndOfFile(CandidateFile) &&
                input.readLineOrAbort(CandidateFile) == firstLine;
    input.files().closeFile(CandidateFile);
    if (same) {
      matches.push_back({systemPath(directory + name), identity});
      numbers.push_back(number);
    }
  }
  if (matches.empty()) return std::nullopt;
  return matches[newestNodelist(numbers)];
}

/// About the new list's size: the old list's and the difference file's
/// together, with room for line ends that grow from LF to CR LF.
std::size_t expectedSize(FileSystem& fileSystem, const Base& base, const std::string& diffName) {
  std::size_t size = 0;
  for (const std::string& path : {base.path, resolveFileName(diffName, fileSystem)}) {
    OpenResult<ReadableFile> opened = fileSystem.openForReading(path);
    if (opened.file && opened.file->size()) size += *opened.file->size();
  }
  return size + size / 16;
}

/// True when the file at path holds the lines of newList (line ends and a
/// Ctrl-Z aside).
bool holdsLines(AbortableInput& input, const std::string& path, std::string_view newList) {
  input.files().openForInput(CandidateFile, path, InputFiles::NameCase::Exact);
  bool same = true;
  while (same && !newList.empty()) {
    std::size_t end = newList.find("\r\n");
    same = !input.atEndOfFile(CandidateFile) &&
           input.readLineOrAbort(CandidateFile) == newList.substr(0, end);
    newList.remove_prefix(end + 2);
  }
  same = same && input.atEndOfFile(CandidateFile);
  input.files().closeFile(CandidateFile);
  return same;
}

/// The new list's name: the base's with the day number as its extension.
std::string newListPath(const std::string& basePath, int dayNumber) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", dayNumber);
  return basePath.substr(0, basePath.size() - 3) + digits;
}

void applyOne(const Settings& settings, const std::string& diffName, Platform& platform,
              Console& console, AbortableInput& input, OutputFile& output) {
  console.showText("Opening file ");
  console.showText(shown(diffName));
  console.showText(" for input... ");
  input.files().openForInput(DiffFile, diffName);
  FileIdentity diffIdentity = input.files().identity(DiffFile);
  console.showText("Ok.");
  console.endLine();
  if (input.atEndOfFile(DiffFile)) {
    endWith(console, DiffStatus::Malformed, "The difference file is empty.");
  }
  std::string firstLine(input.readLineOrAbort(DiffFile));

  console.showText("Looking for its nodelist... ");
  std::optional<Base> base =
      findBase(settings, platform.directorySearch, input, firstLine, diffIdentity);
  if (!base) {
    console.showText("NOT FOUND!");
    console.endLine();
    console.showText("No list of " + shown(settings.nodelistPattern) + " begins with the line");
    console.endLine();
    endWith(console, DiffStatus::NoBase, firstLine);
  }
  console.showText(shown(base->path));
  console.endLine();

  console.showText("Applying the difference file... ");
  input.files().openForInput(BaseFile, base->path, InputFiles::NameCase::Exact);
  InputLines oldList(input, BaseFile), diff(input, DiffFile);
  DiffOutcome outcome =
      applyDiff(oldList, diff, expectedSize(platform.fileSystem, *base, diffName));
  input.files().closeFile(BaseFile);
  input.files().closeFile(DiffFile);
  if (outcome.problemLine != 0) {
    console.showText("error!");
    console.endLine();
    console.showText("Line " + std::to_string(outcome.problemLine) + " of " + shown(diffName) +
                     ": ");
    endWith(console, DiffStatus::Malformed, outcome.problem);
  }
  console.showText("Ok.");
  console.endLine();

  MemoryFileSystem newList(outcome.newList);
  NodelistCrc crc = nodelistCrc(newList, "");
  std::string computed = std::to_string(crc.computed);
  if (!crc.stated || *crc.stated != crc.computed) {
    std::string stated = crc.stated ? std::to_string(*crc.stated) : "none";
    console.showText("New nodelist's CRC does not match ");
    console.showText("(first line " + stated + ", lines " + computed + "): ");
    endWith(console, DiffStatus::CrcMismatch, "not written");
  }
  console.showText("New nodelist's CRC ok (" + computed + ")");
  console.endLine();

  std::string_view newFirstLine = firstLineOf(outcome.newList);
  std::optional<int> day = dayNumberOf(newFirstLine);
  if (!day) {
    console.showText("The new first line gives no day number: ");
    endWith(console, DiffStatus::Malformed, newFirstLine);
  }
  std::string target = resolveFileName(newListPath(base->path, *day), platform.fileSystem);
  if (platform.fileSystem.exists(target)) {
    if (!holdsLines(input, target, outcome.newList)) {
      console.showText("Nodelist " + shown(target) + " is there already ");
      endWith(console, DiffStatus::OtherContent, "with other lines: not replaced");
    }
    console.showText("Nodelist " + shown(target) + " is there already ");
    console.showText("with these lines: nothing to do");
    console.endLine();
    return;
  }
  console.showText("Writing file ");
  console.showText(shown(target));
  console.showText("... ");
  output.openForOutput(NewListFile, target, {base->identity, diffIdentity});
  outcome.newList += CtrlZ;
  output.writeBytes(NewListFile, outcome.newList);
  output.closeFile(NewListFile);
  console.showText("Ok.");
  console.endLine();
}

}  // namespace

void applyNodediffs(const Settings& settings, const std::vector<std::string>& diffFiles,
                    Platform& platform, Console& console, InputFiles& inputs, OutputFile& output) {
  AbortableInput input(inputs, platform.fileSystem, platform.keyboard, console);
  for (const std::string& diffName : diffFiles) {
    applyOne(settings, diffName, platform, console, input, output);
  }
  console.showText("NETLOOM done.");
  console.endLine();
  endRun();
}

}  // namespace netloom
