#include "nodelist/nodelist_crc.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "base/run_end.h"
#include "nodelist/crc16_paths.h"
#include "text/leading_number.h"

namespace netloom {

namespace {

constexpr std::uint16_t Polynomial = 0x1021;
constexpr std::size_t Slice = 16;

using CrcTables = std::array<std::array<std::uint16_t, 256>, Slice>;

/// tables[k][b]: the CRC of byte b followed by k zero bytes. A step of 16
/// bytes then takes one look-up per byte, all independent of each other,
/// instead of 16 look-ups each waiting for the one before.
constexpr CrcTables crcTables() {
  CrcTables tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    auto crc = static_cast<std::uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ Polynomial : crc << 1);
    }
    tables[0][byte] = crc;
  }
  for (std::size_t k = 1; k < Slice; ++k) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      std::uint16_t before = tables[k - 1][byte];
      tables[k][byte] = static_cast<std::uint16_t>((before << 8) ^ tables[0][before >> 8]);
    }
  }
  return tables;
}

constexpr CrcTables Tables = crcTables();

}  // namespace

std::uint16_t crc16Table(std::uint16_t crc, std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  const auto& t = Tables;
  for (; n >= Slice; n -= Slice, p += Slice) {
    // The running CRC folds into the first two bytes of the step. Written
    // out, so that the 16 look-ups are independent loads in any build.
    crc = static_cast<std::uint16_t>(
        t[15][p[0] ^ (crc >> 8)] ^ t[14][p[1] ^ (crc & 0xFF)] ^ t[13][p[2]] ^ t[12][p[3]] ^
        t[11][p[4]] ^ t[10][p[5]] ^ t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]] ^
        t[5][p[10]] ^ t[4][p[11]] ^ t[3][p[12]] ^ t[2][p[13]] ^ t[1][p[14]] ^ t[0][p[15]]);
  }
  for (; n > 0; --n, ++p) {
    crc = static_cast<std::uint16_t>((crc << 8) ^ t[0][((crc >> 8) ^ *p) & 0xFF]);
  }
  return crc;
}

namespace {

bool processorMultiplies() {
#if defined(__x86_64__) || defined(__i386__)
  // The same test as the line-start scan's: the compiler's runtime.
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
#else
  return false;
#endif
}

bool& multiplies() {
  static bool chosen = [] {
    const char* forced = std::getenv("NETLOOM_CRC");
    return processorMultiplies() && !(forced != nullptr && std::strcmp(forced, "table") == 0);
  }();
  return chosen;
}

}  // namespace

bool crcMultiplies() { return multiplies(); }

void forceCrcTables(bool tables) { multiplies() = !tables && processorMultiplies(); }

std::uint16_t crc16(std::uint16_t crc, std::string_view bytes) {
#if defined(__x86_64__) || defined(__i386__)
  if (multiplies()) return crc16Clmul(crc, bytes);
#endif
  return crc16Table(crc, bytes);
}

std::uint16_t listContentCrc(std::span<const std::string> linesAfterFirst) {
  std::uint16_t crc = 0;
  for (const std::string& line : linesAfterFirst) crc = crc16(crc16(crc, line), "\r\n");
  return crc;
}

std::optional<unsigned> statedCrc(std::string_view firstLine) {
  std::size_t colon = firstLine.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = firstLine.substr(colon + 1);
  std::size_t digit = rest.find_first_of("0123456789");
  if (digit == std::string_view::npos || rest.find_first_not_of(' ') != digit) return std::nullopt;
  float value = leadingNumber(rest);
  if (value < 0 || value > 65535) return std::nullopt;
  return static_cast<unsigned>(value);
}

NodelistCrc nodelistCrc(FileSystem& fileSystem, const std::string& path) {
  OpenResult<ReadableFile> opened = fileSystem.openForReading(path);
  if (!opened.file) stopWithError(opened.error, Location::OpenInput, path);
  LineReader reader(std::move(opened.file), LineReader::DefaultBufferSize, path);
  return nodelistCrc(reader);
}

NodelistCrc nodelistCrc(LineReader& reader) {
  NodelistCrc result;
  if (reader.atEnd()) return result;
  result.stated = statedCrc(reader.readLine());
  ListCrcWatcher watcher;
  reader.watchData(&watcher);
  // Lines are only passed over: the watcher sees every byte all the same.
  const LineStarts rareLines{"Zone,"};
  while (!reader.atEnd()) {
    reader.skipLinesNotStartingWith(rareLines);
    reader.readLine();
  }
  result.computed = watcher.value();
  return result;
}

}  // namespace netloom
