// The floor for reading a file: read() in 256 KiB pieces into one buffer,
// touching nothing. Usage: read_loop FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  constexpr std::size_t Size = 256 * 1024;
  auto* buffer = static_cast<char*>(std::aligned_alloc(4096, Size));
  unsigned long long total = 0;
  ssize_t count;
  while ((count = ::read(fd, buffer, Size)) > 0) total += static_cast<unsigned long long>(count);
  std::free(buffer);
  ::close(fd);
  return total == 0;  // an empty file is no measurement
}
