// The nodelist's CRC alone, as --check computes it: the file through the
// line reader, every data byte after the first line into the CRC.
// Usage: crc_loop FILE            prints the stated and the computed CRC
//        crc_loop FILE ROUNDS     times, inside this one process, the CRC
//                                 against a bare read loop, in turns, and
//                                 prints both medians in milliseconds
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "nodelist/nodelist_crc.h"

namespace {

/// The file as the line reader wants it, read() as it comes.
class PlainFile final : public netloom::ReadableFile {
 public:
  explicit PlainFile(const char* path) : fd_(::open(path, O_RDONLY)) {}
  ~PlainFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool isOpen() const { return fd_ >= 0; }
  netloom::ReadResult read(char* buffer, std::size_t capacity) override {
    ssize_t count = ::read(fd_, buffer, capacity);
    if (count < 0) return {0, netloom::ErrorNumber::DeviceIo};
    return {static_cast<std::size_t>(count), std::nullopt};
  }
  netloom::FileIdentity identity() const override { return {}; }

 private:
  int fd_;
};

netloom::NodelistCrc crcOf(const char* path) {
  auto file = std::make_unique<PlainFile>(path);
  if (!file->isOpen()) std::exit(1);
  netloom::LineReader reader(std::move(file));
  return netloom::nodelistCrc(reader);
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double millisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  try {
    if (argc == 2) {
      netloom::NodelistCrc crc = crcOf(argv[1]);
      std::printf("%d %u\n", crc.stated ? static_cast<int>(*crc.stated) : -1, crc.computed);
      return 0;
    }
    int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<double> crcTimes, readTimes;
    std::vector<char> buffer(netloom::LineReader::DefaultBufferSize);
    for (int round = 0; round < rounds; ++round) {
      auto start = std::chrono::steady_clock::now();
      crcOf(argv[1]);
      crcTimes.push_back(millisSince(start));
      start = std::chrono::steady_clock::now();
      PlainFile file(argv[1]);
      while (file.read(buffer.data(), buffer.size()).count > 0) {
      }
      readTimes.push_back(millisSince(start));
    }
    std::printf("%.3f %.3f\n", median(crcTimes), median(readTimes));
  } catch (...) {
    return 1;
  }
  return 0;
}
