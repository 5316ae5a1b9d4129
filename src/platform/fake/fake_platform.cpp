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
    std::size_t count = std::min({capacity, readSize_, contents_.size() - offset_});
    if (failAt_) count = std::min(count, *failAt_ - offset_);
    std::memcpy(buffer, contents_.data() + offset_, count);
    offset_ += count;
    return {count, std::nullopt};
  }
  FileIdentity identity() const override { return identity_; }

 private:
  std::string contents_;
  std::size_t offset_ = 0;
  std::size_t readSize_;
  std::optional<std::size_t> failAt_;
  FileIdentity identity_;
};

class FakeWritableFile final : public WritableFile {
 public:
  FakeWritableFile(std::string& contents, std::optional<std::size_t> capacity)
      : contents_(contents), capacity_(capacity) {}

  std::optional<ErrorNumber> write(std::string_view bytes) override {
    if (capacity_ && contents_.size() + bytes.size() > *capacity_) {
      contents_.append(bytes.substr(0, *capacity_ - contents_.size()));
      return ErrorNumber::DiskFull;
    }
    contents_.append(bytes);
    return std::nullopt;
  }
  std::optional<ErrorNumber> close() override { return std::nullopt; }

 private:
  std::string& contents_;
  std::optional<std::size_t> capacity_;
};

}  // namespace

bool FakeDirectorySearch::beginSearch(std::string_view pattern) {
  patterns.emplace_back(pattern);
  next_ = 0;
  return !pattern.empty() && !names.empty();
}

OpenResult<ReadableFile> FakeFileSystem::openForReading(const std::string& path) {
  opened.push_back(path);
  if (auto error = openErrors.find(path); error != openErrors.end())
    return {nullptr, error->second};
  auto entry = files.find(path);
  if (entry == files.end()) return {nullptr, ErrorNumber::FileNotFound};
  if (entry->second.isDirectory) return {nullptr, ErrorNumber::PathFileAccess};
  return {std::make_unique<FakeReadableFile>(entry->second.contents, readSize, readFailsAt,
                                             *identity(path)),
          {}};
}

OpenResult<WritableFile> FakeFileSystem::openForWriting(const std::string& path) {
  opened.push_back(path);
  if (auto error = openErrors.find(path); error != openErrors.end())
    return {nullptr, error->second};
  Entry& entry = files[path];
  if (entry.isDirectory) return {nullptr, ErrorNumber::PathFileAccess};
  entry.contents.clear();
  return {std::make_unique<FakeWritableFile>(entry.contents, writeCapacity), {}};
}

std::vector<std::string> FakeFileSystem::listDirectory(const std::string& directory) {
  if (directory.empty()) return directoryOrder;
  return {};
}

std::optional<FileIdentity> FakeFileSystem::identity(const std::string& path) {
  auto entry = files.find(path);
  if (entry == files.end()) return std::nullopt;
  return FileIdentity{1, std::hash<std::string>{}(path)};
}

}  // namespace netloom
