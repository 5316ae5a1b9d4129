/*
 * Implements the fake file system and directory search on plain containers. A read serves a copy
 * of an entry's contents taken at opening, while a write fills a side entry in the same map until
 * close() moves it over the target. Read size, read failure point and write capacity are fixed
 * when a file is opened, but the errors for closing are looked up at close(), so a test may set
 * those while the file is open.
 */
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace netloom {

namespace {

class FakeReadableFile final : public ReadableFile {
 public:
  FakeReadableFile(std::string contents, std::size_t readSize, std::optional<std::size_t> failAt,
                   FileIdentity identity)
      : contents_(std::move(contents)), readSize_(readSize), failAt_(failAt), identity_(identity) {}

  ReadResult read(char* buffer, std::size_t capacity) override {
    if (failAt_ && offset_ >= *failAt_) return {0, ErrorNumber::DeviceIo};
    // offset_ never passes the end, so the subtraction can't wrap; at the end the count is 0.
    std::size_t count = std::min({capacity, readSize_, contents_.size() - offset_});
    // Bytes before the failure point are still delivered: with 10 bytes, readSize 3 and failAt 4,
    // the reads give 3 bytes, 1 byte, then DeviceIo. A failAt equal to the size puts the error in
    // place of the end of file.
    if (failAt_) count = std::min(count, *failAt_ - offset_);
    std::memcpy(buffer, contents_.data() + offset_, count);
    offset_ += count;
    return {count, std::nullopt};
  }
  FileIdentity identity() const override { return identity_; }
  std::optional<std::size_t> size() const override { return contents_.size(); }

 private:
  std::string contents_;
  std::size_t offset_ = 0;
  std::size_t readSize_;
  std::optional<std::size_t> failAt_;
  FileIdentity identity_;
};

/// Writes to a new entry that close() moves over the target, as the real
/// file system does; destroyed unclosed, the new entry goes.
class FakeWritableFile final : public WritableFile {
 public:
  FakeWritableFile(FakeFileSystem& fileSystem, std::string target)
      : files_(fileSystem.files),
        fileSystem_(fileSystem),
        target_(std::move(target)),
        newEntry_(FakeFileSystem::newEntryName(target_)),
        capacity_(fileSystem.writeCapacity) {
    // The entry exists from the start, so closing without a write leaves an empty target.
    files_[newEntry_] = {};
  }
  ~FakeWritableFile() override {
    if (!closed_) files_.erase(newEntry_);
  }

  std::optional<ErrorNumber> write(std::string_view bytes) override {
    std::string& contents = files_[newEntry_].contents;
    if (capacity_ && contents.size() + bytes.size() > *capacity_) {
      // Fills up to the limit before failing, as a full disk may: with capacity 5 and 3 bytes
      // held, a write of 4 adds 2.
      contents.append(bytes.substr(0, *capacity_ - contents.size()));
      return ErrorNumber::DiskFull;
    }
    contents.append(bytes);
    return std::nullopt;
  }
  std::optional<ErrorNumber> close() override {
    // Checked in the order of the real steps; the first error set wins, and the target is not yet
    // touched.
    for (const std::optional<ErrorNumber>& error :
         {fileSystem_.syncError, fileSystem_.closeError, fileSystem_.renameError}) {
      if (error) return error;  // the destructor removes the new entry
    }
    files_[target_] = std::move(files_[newEntry_]);
    files_.erase(newEntry_);
    closed_ = true;
    return std::nullopt;
  }

 private:
  std::map<std::string, FakeFileSystem::Entry>& files_;
  const FakeFileSystem& fileSystem_;
  std::string target_;
  std::string newEntry_;
  std::optional<std::size_t> capacity_;
  bool closed_ = false;
};

}  // namespace

// The pattern is recorded but filters nothing: unless it is empty, a search succeeds whenever
// names has entries, and delivery starts again from the first.
bool FakeDirectorySearch::beginSearch(std::string_view pattern) {
  patterns.emplace_back(pattern);
  next_ = 0;
  return !pattern.empty() && !names.empty();
}

OpenResult<ReadableFile> FakeFileSystem::openForReading(const std::string& path) {
  // Recorded before any check, so refused attempts are listed too.
  opened.push_back(path);
  // Comes before the lookup, so a set error applies whether or not the path has an entry.
  if (auto error = openErrors.find(path); error != openErrors.end())
    return {nullptr, error->second};
  auto entry = files.find(path);
  if (entry == files.end()) return {nullptr, ErrorNumber::FileNotFound};
  if (entry->second.isDirectory) return {nullptr, ErrorNumber::PathFileAccess};
  // The identity can be dereferenced because the entry was found above.
  return {std::make_unique<FakeReadableFile>(entry->second.contents, readSize, readFailsAt,
                                             *identity(path)),
          {}};
}

OpenResult<WritableFile> FakeFileSystem::openForWriting(const std::string& path) {
  opened.push_back(path);
  if (auto error = openErrors.find(path); error != openErrors.end())
    return {nullptr, error->second};
  if (auto entry = files.find(path); entry != files.end() && entry->second.isDirectory) {
    return {nullptr, ErrorNumber::PathFileAccess};
  }
  return {std::make_unique<FakeWritableFile>(*this, path), {}};
}

std::vector<std::string> FakeFileSystem::listDirectory(const std::string& directory) {
  if (directory.empty()) return directoryOrder;
  return {};
}

std::optional<FileIdentity> FakeFileSystem::identity(const std::string& path) {
  auto entry = files.find(path);
  if (entry == files.end()) return std::nullopt;
  // Derived from the path alone, so new contents don't change a file's identity.
  return FileIdentity{1, std::hash<std::string>{}(path)};
}

}  // namespace netloom
