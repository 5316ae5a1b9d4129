/*
 * Lines and bytes go to one WritableFile between openForOutput and closeFile, and a failure on the
 * way ends in stopWithError. A dry run passes the same checks but holds no file, only
 * openDiscarding_, on which both write methods return early. path_ keeps its value after the
 * close, so a failure there can still name the file.
 */
#include "files/output_file.h"

#include "base/run_end.h"
#include "platform/file_names.h"

namespace netloom {

void OutputFile::openForOutput(std::string_view name, const std::vector<FileIdentity>& inputFiles) {
  if (isBadFileName(name)) stopWithError(ErrorNumber::BadFileName, Location::OpenOutput, name);
  if (file_ || openDiscarding_) stopWithError(ErrorNumber::FileAlreadyOpen, Location::OpenOutput);
  std::string path = resolveFileName(name, fileSystem_);
  // Replacing an input with the routing file would lose it: the template
  // cannot be fetched again, and next week's run needs the nodelist.
  if (refuseExisting_ && fileSystem_.exists(path)) {
    stopWithError(ErrorNumber::FileExists, Location::OpenOutput, path);
  }
  // An empty target equals no input, so a path without an identity passes the loop.
  std::optional<FileIdentity> target = fileSystem_.identity(path);
  for (const FileIdentity& input : inputFiles) {
    if (target == input) stopWithError(ErrorNumber::PermissionDenied, Location::OpenOutput, path);
  }
  if (discardWrites_) {
    openDiscarding_ = true;
    path_ = path;
    return;
  }
  OpenResult<WritableFile> opened = fileSystem_.openForWriting(path);
  if (!opened.file) stopWithError(opened.error, Location::OpenOutput, path);
  file_ = std::move(opened.file);
  path_ = path;
}

void OutputFile::writeLine(std::string_view text) {
  if (openDiscarding_) return;
  if (!file_) stopWithError(ErrorNumber::BadFileNumber, Location::WriteLine);
  lineBuffer_.assign(text);
  // Text and line end go out in one write; as a member, the buffer can reuse its storage from line
  // to line.
  lineBuffer_ += "\r\n";
  if (auto error = file_->write(lineBuffer_)) stopWithError(*error, Location::WriteLine, path_);
}

void OutputFile::writeBytes(std::string_view bytes) {
  if (openDiscarding_) return;
  if (!file_) stopWithError(ErrorNumber::BadFileNumber, Location::WriteLine);
  if (auto error = file_->write(bytes)) stopWithError(*error, Location::WriteLine, path_);
}

void OutputFile::closeFile() {
  openDiscarding_ = false;
  if (!file_) return;
  // Moved out first, so file_ is already null when close() fails: a second closeFile would return
  // at once.
  std::unique_ptr<WritableFile> file = std::move(file_);
  if (auto error = file->close()) stopWithError(*error, Location::CloseOutput, path_);
}

}  // namespace netloom
