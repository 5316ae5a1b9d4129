// The nodelist's CRC alone, as --check computes it: the file through the
// line reader, every data byte after the first line into the CRC. Prints
// the stated and the computed CRC. Usage: crc_loop FILE
#include <cstdio>

#include "nodelist/nodelist_crc.h"
#include "platform/posix/posix_file_system.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  netloom::PosixFileSystem fileSystem;
  try {
    netloom::NodelistCrc crc = netloom::nodelistCrc(fileSystem, argv[1]);
    std::printf("%d %u\n", crc.stated ? static_cast<int>(*crc.stated) : -1, crc.computed);
  } catch (...) {
    return 1;
  }
  return 0;
}
