// The nodelist's CRC alone, as --check computes it: the file through the
// line reader, every data byte after the first line into the CRC.
// Usage: crc_loop FILE            prints the stated and the computed CRC
//        crc_loop FILE ROUNDS     times, inside this one process, the CRC
//                                 against a bare read loop, in turns, and
//                                 prints both medians in milliseconds
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "nodelist/nodelist_crc.h"
#include "platform/posix/posix_file_system.h"

namespace {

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
  netloom::PosixFileSystem fileSystem;
  try {
    if (argc == 2) {
      netloom::NodelistCrc crc = netloom::nodelistCrc(fileSystem, argv[1]);
      std::printf("%d %u\n", crc.stated ? static_cast<int>(*crc.stated) : -1, crc.computed);
      return 0;
    }
    int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<double> crcTimes, readTimes;
    std::vector<char> buffer(netloom::LineReader::DefaultBufferSize);
    for (int round = 0; round < rounds; ++round) {
      auto start = std::chrono::steady_clock::now();
      netloom::nodelistCrc(fileSystem, argv[1]);
      crcTimes.push_back(millisSince(start));
      start = std::chrono::steady_clock::now();
      auto opened = fileSystem.openForReading(argv[1]);
      if (!opened.file) return 1;
      while (opened.file->read(buffer.data(), buffer.size()).count > 0) {
      }
      opened.file.reset();
      readTimes.push_back(millisSince(start));
    }
    std::printf("%.3f %.3f\n", median(crcTimes), median(readTimes));
  } catch (...) {
    return 1;
  }
  return 0;
}
