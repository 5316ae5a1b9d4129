#ifndef NETLOOM_PLATFORM_FAKE_FAKE_PLATFORM_H_
#define NETLOOM_PLATFORM_FAKE_FAKE_PLATFORM_H_

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace netloom {

// In-memory doubles for tests. Each records what it was asked and can be
// told to fail.

class FakeTerminal final : public Terminal {
 public:
  explicit FakeTerminal(bool live = false) : live_(live) {}
  bool isTerminal() const override { return live_; }
  void write(std::string_view bytes) override { output.append(bytes); }

  std::string output;

 private:
  bool live_;
};

class FakeKeyboard final : public Keyboard {
 public:
  KeyPoll pollPending() override {
    ++polls;
    Key key = Key::None;
    if (!keys.empty()) {
      key = keys.front();
      keys.pop_front();
    }
    return {key, !keys.empty(), false};
  }

  std::deque<Key> keys;
  int polls = 0;
};

class FakeDirectorySearch final : public DirectorySearch {
 public:
  bool beginSearch(std::string_view pattern) override;
  bool searchFinished() override { return next_ >= names.size(); }
  std::string nextName() override { return names[next_++]; }

  std::vector<std::string> names;  // what every search delivers, in order
  std::vector<std::string> patterns;

 private:
  std::size_t next_ = 0;
};

class FakeFileSystem final : public FileSystem {
 public:
  struct Entry {
    std::string contents;
    bool isDirectory = false;
  };

  /// The name of the new entry a write to path goes to until it is closed.
  static std::string newEntryName(const std::string& path) { return path + ".new"; }

  OpenResult<ReadableFile> openForReading(const std::string& path) override;
  OpenResult<WritableFile> openForWriting(const std::string& path) override;
  bool exists(const std::string& path) override { return files.count(path) != 0; }
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::optional<FileIdentity> identity(const std::string& path) override;

  std::map<std::string, Entry> files;
  std::vector<std::string> directoryOrder;  // names listDirectory("") gives
  std::map<std::string, ErrorNumber> openErrors;
  std::size_t readSize = 1 << 16;            // bytes handed out per read
  std::optional<std::size_t> readFailsAt;    // offset where a read fails (57)
  std::optional<std::size_t> writeCapacity;  // bytes a new file may hold
  // Where closing a written file fails, as a disk or a network file system
  // fails: its fsync, its close, its rename over the target. The target
  // then keeps its old content and the new entry goes.
  std::optional<ErrorNumber> syncError;
  std::optional<ErrorNumber> closeError;
  std::optional<ErrorNumber> renameError;
  std::vector<std::string> opened;
};

class FakeClock final : public Clock {
 public:
  LocalTime now() override { return time; }
  long long monotonicMillis() override { return millis; }
  LocalTime time{1994, 3, 15, 21, 7, 33, 40};
  long long millis = 0;
};

/// A complete platform of fakes.
struct FakePlatform {
  FakeTerminal terminal;
  FakeKeyboard keyboard;
  FakeDirectorySearch directorySearch;
  FakeFileSystem fileSystem;
  FakeClock clock;
  Platform platform{terminal, keyboard, directorySearch, fileSystem, clock};
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_FAKE_FAKE_PLATFORM_H_
