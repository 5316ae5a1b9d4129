/*
 * Fills and frees the reader slots: an open checks the name, then the slot, then the system's
 * answer, and the first failure stops the run, so a slot is filled only with a file that opened.
 */
#include "files/input_files.h"

#include "base/run_end.h"
#include "platform/file_names.h"

namespace netloom {

InputFiles::InputFiles(FileSystem& fileSystem, std::size_t bufferSize)
    : fileSystem_(fileSystem), bufferSize_(bufferSize) {}

void InputFiles::openForInput(InputFile which, std::string_view name, NameCase nameCase) {
  if (isBadFileName(name)) stopWithError(ErrorNumber::BadFileName, Location::OpenInput, name);
  if (slot(which)) stopWithError(ErrorNumber::FileAlreadyOpen, Location::OpenInput);
  std::string path =
      nameCase == NameCase::Exact ? systemPath(name) : resolveFileName(name, fileSystem_);
  OpenResult<ReadableFile> opened = fileSystem_.openForReading(path);
  if (!opened.file) stopWithError(opened.error, Location::OpenInput, path);
  // The reader gets the resolved path, not the name as given, for its error reports.
  slot(which).emplace(std::move(opened.file), bufferSize_, path);
}

void InputFiles::closeFile(InputFile which) { slot(which).reset(); }

void InputFiles::notOpen(Location location) { stopWithError(ErrorNumber::BadFileNumber, location); }

}  // namespace netloom
