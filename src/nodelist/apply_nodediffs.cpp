#include "nodelist/apply_nodediffs.h"

#include <cstdio>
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

constexpr InputFile BaseFile = InputFile::Nodelist;
constexpr InputFile DiffFile = InputFile::DifferenceFile;

/// The lines of an open input file, each read with a look for Esc.
class InputLines final : public LineSource {
 public:
  InputLines(AbortableInput& input, InputFile which) : input_(input), which_(which) {}
  std::optional<std::string_view> nextLine() override {
    if (input_.atEndOfFile(which_)) return std::nullopt;
    return input_.readLineOrAbort(which_);
  }

 private:
  AbortableInput& input_;
  InputFile which_;
};

/// Another list, read beside the two inputs: one whose first line is looked
/// at, or the list of the new name compared with the new one. Its reads
/// take no keys; the base's and the difference file's, in between, do.
struct OtherList {
  OtherList(FileSystem& fileSystem, const std::string& path) {
    OpenResult<ReadableFile> opened = fileSystem.openForReading(path);
    if (!opened.file) stopWithError(opened.error, Location::OpenInput, path);
    identity = opened.file->identity();
    // A first line seldom fills a page; the list compared is read whole.
    reader.emplace(std::move(opened.file), 64 * 1024, path);
  }
  /// The next line when there is one.
  std::optional<std::string_view> nextLine() {
    if (reader->atEnd()) return std::nullopt;
    return reader->readLine();
  }
  std::optional<LineReader> reader;
  FileIdentity identity;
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
                             FileSystem& fileSystem, std::string_view firstLine,
                             const FileIdentity& diffIdentity) {
  std::string directory = splitPath(settings.nodelistPattern).directory;
  std::vector<Base> matches;
  std::vector<float> numbers;
  NodelistCandidates found = findNodelistCandidates(search, settings.nodelistPattern);
  for (std::size_t i = 0; i < found.names.size(); ++i) {
    std::string path = systemPath(directory + found.names[i]);
    OtherList candidate(fileSystem, path);
    if (candidate.identity == diffIdentity || candidate.nextLine() != firstLine) continue;
    matches.push_back({path, candidate.identity});
    numbers.push_back(found.numbers[i]);
  }
  if (matches.empty()) return std::nullopt;
  return matches[newestNodelist(numbers)];
}

/// The new list's name: the base's with the day number as its extension.
std::string newListPath(const std::string& basePath, int dayNumber) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", dayNumber);
  return basePath.substr(0, basePath.size() - 3) + digits;
}

/// The new list as the difference file gives it, line by line: written to a
/// new file beside the base (put in place only by finish()), or, where a
/// list of its name is there already, compared with that list. Its CRC is
/// worked out on the way, over the lines after the first, each ended CR LF.
class NewList final : public LineSink {
 public:
  NewList(Platform& platform, Console& console, OutputFile& output, const Base& base,
          const FileIdentity& diffIdentity)
      : platform_(platform),
        console_(console),
        output_(output),
        base_(base),
        diffIdentity_(diffIdentity) {
    chunk_.reserve(ChunkSize + MaxTextLength + 2);
  }

  void addLine(std::string_view line) override {
    if (!firstLine_) return begin(line);
    chunk_.append(line).append("\r\n");
    if (there_) sameSoFar_ = sameSoFar_ && nextThereIs(line);
    if (chunk_.size() >= ChunkSize) flush();
  }

  /// After the whole difference file: the CRC row, then the new list put in
  /// place, or the one there found the same (nothing to do) or refused.
  void finish() {
    flush();
    std::optional<unsigned> stated = firstLine_ ? statedCrc(*firstLine_) : std::nullopt;
    std::string computed = std::to_string(crc_);
    if (!stated || *stated != crc_) {
      console_.showText("New nodelist's CRC does not match ");
      console_.showText("(first line " + (stated ? std::to_string(*stated) : "none") + ", lines " +
                        computed + "): ");
      endWith(console_, DiffStatus::CrcMismatch, "not written");
    }
    console_.showText("New nodelist's CRC ok (" + computed + ")");
    console_.endLine();
    if (there_) {
      bool same = sameSoFar_ && !there_->nextLine();
      there_.reset();
      console_.showText("Nodelist " + shown(target_) + " is there already ");
      if (!same) endWith(console_, DiffStatus::OtherContent, "with other lines: not replaced");
      console_.showText("with these lines: nothing to do");
      console_.endLine();
      return;
    }
    console_.showText("Writing file ");
    console_.showText(shown(target_));
    console_.showText("... ");
    output_.writeBytes(std::string_view(&CtrlZ, 1));
    output_.closeFile();
    console_.showText("Ok.");
    console_.endLine();
  }

 private:
  // Large pieces for the CRC and the writer; a weekly world list is ~3 MB.
  static constexpr std::size_t ChunkSize = 256 * 1024;

  void begin(std::string_view line) {
    firstLine_ = std::string(line);
    std::optional<int> day = dayNumberOf(line);
    if (!day) {
      console_.showText("error!");
      console_.endLine();
      console_.showText("The new first line gives no day number: ");
      endWith(console_, DiffStatus::Malformed, line);
    }
    target_ = resolveFileName(newListPath(base_.path, *day), platform_.fileSystem);
    if (platform_.fileSystem.exists(target_)) {
      there_.emplace(platform_.fileSystem, target_);
      sameSoFar_ = nextThereIs(line);
      return;
    }
    output_.openForOutput(target_, {base_.identity, diffIdentity_});
    output_.writeBytes(*firstLine_ + "\r\n");
  }

  bool nextThereIs(std::string_view line) { return there_->nextLine() == line; }

  void flush() {
    crc_ = crc16(crc_, chunk_);
    if (!there_ && firstLine_) output_.writeBytes(chunk_);
    chunk_.clear();
  }

  Platform& platform_;
  Console& console_;
  OutputFile& output_;
  const Base& base_;
  FileIdentity diffIdentity_;
  std::optional<std::string> firstLine_;
  std::string target_;
  std::optional<OtherList> there_;  // the list of the new name, when there is one
  bool sameSoFar_ = true;
  std::string chunk_;
  std::uint16_t crc_ = 0;
};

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
      findBase(settings, platform.directorySearch, platform.fileSystem, firstLine, diffIdentity);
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
  NewList newList(platform, console, output, *base, diffIdentity);
  DiffProblem problem = applyDiff(oldList, diff, newList);
  input.files().closeFile(BaseFile);
  input.files().closeFile(DiffFile);
  if (problem.line != 0) {
    console.showText("error!");
    console.endLine();
    console.showText("Line " + std::to_string(problem.line) + " of " + shown(diffName) + ": ");
    endWith(console, DiffStatus::Malformed, problem.what);
  }
  console.showText("Ok.");
  console.endLine();
  newList.finish();
}

}  // namespace

void applyNodediffs(const Settings& settings, Platform& platform, Console& console,
                    InputFiles& inputs, OutputFile& output) {
  AbortableInput input(inputs, platform.fileSystem, platform.keyboard, console);
  for (const std::string& diffName : settings.diffFiles) {
    applyOne(settings, diffName, platform, console, input, output);
  }
}

}  // namespace netloom
