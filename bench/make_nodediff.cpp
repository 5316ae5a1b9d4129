// Writes the difference file of a week on a real list: the first line of
// the next day, one node line in the middle changed, one removed near the
// end and one added, with the new list's CRC in its first added line, so
// `netloom --apply-diff` has a realistic file to apply to the whole list.
//
// Usage: make_nodediff OLD_LIST DIFFERENCE_FILE
// Prints the new list's file name extension (its day number).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(line);
      line.clear();
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

unsigned crc16(const std::string& bytes) {
  unsigned crc = 0;
  for (unsigned char byte : bytes) {
    crc ^= static_cast<unsigned>(byte) << 8;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  }
  return crc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_nodediff OLD_LIST DIFFERENCE_FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> old = linesOf(bytes.str());
  if (old.size() < 100) {
    std::fprintf(stderr, "make_nodediff: %s is too short\n", argv[1]);
    return 1;
  }
  std::size_t changed = old.size() / 2, removed = old.size() - 20;
  std::vector<std::string> next(old.begin() + 1, old.end());
  next[changed - 1] += "_X";
  next.erase(next.begin() + static_cast<long>(removed - 1));
  next.push_back(";S added by make_nodediff");
  std::string body;
  for (const std::string& line : next) body += line + "\r\n";
  int day = 7;
  char first[120];
  std::snprintf(first, sizeof first, ";A Benchmark list -- Day number %03d : %05u", day,
                crc16(body));

  std::ofstream out(argv[2], std::ios::binary);
  auto line = [&](const std::string& text) { out << text << "\r\n"; };
  line(old[0]);
  line("D1");
  line("A1");
  line(first);
  // The old list's lines 2 to changed, then the changed one, and so on; a
  // command copies at most 32767 lines.
  auto copy = [&](std::size_t count) {
    for (; count > 0; count -= std::min<std::size_t>(count, 32767))
      line("C" + std::to_string(std::min<std::size_t>(count, 32767)));
  };
  copy(changed - 1);
  line("D1");
  line("A1");
  line(next[changed - 1]);
  copy(removed - changed - 1);
  line("D1");
  copy(old.size() - removed - 1);
  line("A1");
  line(next.back());
  std::printf("%03d\n", day);
  return out ? 0 : 1;
}
