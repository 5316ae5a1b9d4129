#ifndef NETLOOM_PLATFORM_PLATFORM_H_
#define NETLOOM_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error_numbers.h"

namespace netloom {

// The small interfaces to the operating system. Each has one real
// implementation (platform/posix/) and one in-memory fake (platform/fake/).

/// Where the console's bytes go (standard output).
class Terminal {
 public:
  Terminal() = default;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  virtual ~Terminal() = default;

  /// True for a live terminal, false for a pipe, file or log.
  virtual bool isTerminal() const = 0;
  virtual void write(std::string_view bytes) = 0;
};

enum class Key { None, Esc, Other };

/// What one poll of an implementation found.
struct KeyPoll {
  Key key = Key::None;
  bool moreQueued = false;  // a further key is already taken in
  bool inputEnded = false;  // no key can arrive any more
};

/// A poll that never waits and yields at most one pending key per call.
class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  virtual ~Keyboard() = default;

  /// Called once per line read, so it costs a load and a branch once no
  /// key can come any more (typed-ahead input used up).
  Key poll() {
    if (inputEnded_) return Key::None;
    KeyPoll found = pollPending();
    inputEnded_ = found.inputEnded;
    keysQueued_ = found.moreQueued;
    return found.key;
  }
  /// False while no key is queued: a key typed meanwhile is then taken at
  /// the next poll, so a reader may pass over lines without polling for
  /// each. True until the first poll has looked.
  bool keysQueued() const { return keysQueued_; }

 protected:
  virtual KeyPoll pollPending() = 0;

 private:
  bool inputEnded_ = false;
  bool keysQueued_ = true;
};

/// The entries matching a wildcard pattern (a directory part may lead), in
/// the directory's own order.
class DirectorySearch {
 public:
  DirectorySearch() = default;
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;
  virtual ~DirectorySearch() = default;

  /// True when at least one entry matches; a new call starts a new search.
  virtual bool beginSearch(std::string_view pattern) = 0;
  virtual bool searchFinished() = 0;
  /// The current match (a subdirectory with '\' appended); moves on.
  virtual std::string nextName() = 0;
};

/// Identifies a file on disk, so two names for one file can be told apart.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// Outcome of a read: bytes delivered (0 at the end) or an error number.
struct ReadResult {
  std::size_t count = 0;
  std::optional<ErrorNumber> error;
};

class ReadableFile {
 public:
  ReadableFile() = default;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  virtual ~ReadableFile() = default;

  virtual ReadResult read(char* buffer, std::size_t capacity) = 0;
  virtual FileIdentity identity() const = 0;
  /// The size of a regular file when it was opened, so a reader of a small
  /// file needs no large buffer; nothing for a FIFO or a device.
  virtual std::optional<std::size_t> size() const { return std::nullopt; }
};

class WritableFile {
 public:
  WritableFile() = default;
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;
  /// Closes silently and keeps the target as it was; call close() to put the
  /// content in place and learn of a failure.
  virtual ~WritableFile() = default;

  /// Writes all bytes or reports why not.
  virtual std::optional<ErrorNumber> write(std::string_view bytes) = 0;
  virtual std::optional<ErrorNumber> close() = 0;
};

template <typename File>
struct OpenResult {
  std::unique_ptr<File> file;
  ErrorNumber error = ErrorNumber::PathFileAccess;  // meaningful without a file
};

/// Paths use '/' only; names are exact. Case-insensitive choice lies above.
class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  /// Opens for reading without locking others out; a directory is refused.
  virtual OpenResult<ReadableFile> openForReading(const std::string& path) = 0;
  /// Opens the routing file. Where it can, the content goes to a new file
  /// that close() puts in the target's place, so the target changes only
  /// when the new content is complete; destroyed unclosed, the new file is
  /// removed. Otherwise (a device, a FIFO, a hard-linked file) the target
  /// itself is truncated and written.
  virtual OpenResult<WritableFile> openForWriting(const std::string& path) = 0;
  /// True when an entry of that exact name exists.
  virtual bool exists(const std::string& path) = 0;
  /// The names in a directory ("" is the current one), in its own order.
  virtual std::vector<std::string> listDirectory(const std::string& directory) = 0;
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;

  /// What a read that waits for data (a FIFO, a stalled device) calls when
  /// a key is typed meanwhile; it takes the key and may end the run. Reads
  /// of regular files never wait for keys.
  void onKeyWhileWaiting(std::function<void()> handler) { keyWhileWaiting_ = std::move(handler); }

 protected:
  std::function<void()> keyWhileWaiting_;
};

/// A reading of the local clock.
struct LocalTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  virtual LocalTime now() = 0;
  /// Milliseconds from an arbitrary start; never goes back.
  virtual long long monotonicMillis() = 0;
};

/// Everything a run needs from the operating system.
struct Platform {
  Terminal& terminal;
  Keyboard& keyboard;
  DirectorySearch& directorySearch;
  FileSystem& fileSystem;
  Clock& clock;
  /// The directory a name without a directory part is looked for in, for
  /// the words of an error; none, or an empty result, when it is unknown.
  std::string (*workingDirectory)() = nullptr;
};

}  // namespace netloom

#endif  // NETLOOM_PLATFORM_PLATFORM_H_
