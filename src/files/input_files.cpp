#include "files/input_files.h"

#include "base/run_end.h"
#include "platform/file_names.h"

namespace netloom {

namespace {

bool validNumber(int fileNumber, int highest) { return fileNumber >= 0 && fileNumber <= highest; }

}  // namespace

InputFiles::InputFiles(FileSystem& fileSystem, std::size_t bufferSize)
    : fileSystem_(fileSystem), bufferSize_(bufferSize) {}

void InputFiles::openForInput(int fileNumber, std::string_view name, NameCase nameCase) {
  if (isBadFileName(name)) stopWithError(ErrorNumber::BadFileName, Location::OpenInput, name);
  if (!validNumber(fileNumber, HighestFileNumber)) {
    stopWithError(ErrorNumber::InternalFile, Location::OpenInput);
  }
  if (readers_[static_cast<std::size_t>(fileNumber)]) {
    stopWithError(ErrorNumber::FileAlreadyOpen, Location::OpenInput);
  }
  std::string path =
      nameCase == NameCase::Exact ? systemPath(name) : resolveFileName(name, fileSystem_);
  OpenResult<ReadableFile> opened = fileSystem_.openForReading(path);
  if (!opened.file) stopWithError(opened.error, Location::OpenInput, path);
  readers_[static_cast<std::size_t>(fileNumber)].emplace(std::move(opened.file), bufferSize_, path);
}

void InputFiles::notOpen(Location location) { stopWithError(ErrorNumber::BadFileNumber, location); }

void InputFiles::closeFile(int fileNumber) {
  if (validNumber(fileNumber, HighestFileNumber)) {
    readers_[static_cast<std::size_t>(fileNumber)].reset();
  }
}

FileIdentity InputFiles::identity(int fileNumber) {
  return reader(fileNumber, Location::ReadLine).file().identity();
}

}  // namespace netloom
