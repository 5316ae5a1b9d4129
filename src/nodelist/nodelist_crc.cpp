#include "nodelist/nodelist_crc.h"

#include <array>
#include <vector>

#include "base/run_end.h"
#include "text/leading_number.h"

namespace netloom {

namespace {

constexpr std::uint16_t Polynomial = 0x1021;
constexpr char CtrlZ = 0x1A;

constexpr std::array<std::uint16_t, 256> crcTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::uint16_t crc = static_cast<std::uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ Polynomial : crc << 1);
    }
    table[byte] = crc;
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> CrcTable = crcTable();

/// The number after the first line's last ':', when there is one.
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

}  // namespace

std::uint16_t crc16(std::uint16_t crc, std::string_view bytes) {
  for (unsigned char byte : bytes) {
    crc = static_cast<std::uint16_t>((crc << 8) ^ CrcTable[((crc >> 8) ^ byte) & 0xFF]);
  }
  return crc;
}

NodelistCrc nodelistCrc(FileSystem& fileSystem, const std::string& path) {
  OpenResult<ReadableFile> opened = fileSystem.openForReading(path);
  if (!opened.file) stopWithError(opened.error, Location::OpenInput, path);
  NodelistCrc result;
  std::string firstLine;
  bool inFirstLine = true, afterCarriageReturn = false;
  std::vector<char> buffer(64 * 1024);
  while (true) {
    ReadResult read = opened.file->read(buffer.data(), buffer.size());
    if (read.error) stopWithError(*read.error, Location::ReadLine, path);
    if (read.count == 0) break;
    std::string_view bytes(buffer.data(), read.count);
    std::size_t ctrlZ = bytes.find(CtrlZ);
    bytes = bytes.substr(0, ctrlZ);
    if (afterCarriageReturn && !bytes.empty() && bytes[0] == '\n') bytes.remove_prefix(1);
    afterCarriageReturn = false;
    if (inFirstLine) {
      std::size_t end = bytes.find_first_of("\r\n");
      firstLine.append(bytes.substr(0, end));
      if (end != std::string_view::npos) {
        inFirstLine = false;
        if (bytes[end] == '\r') {
          if (end + 1 == bytes.size())
            afterCarriageReturn = true;
          else if (bytes[end + 1] == '\n')
            ++end;
        }
        bytes.remove_prefix(end + 1);
      }
    }
    if (!inFirstLine) result.computed = crc16(result.computed, bytes);
    if (ctrlZ != std::string_view::npos) break;
  }
  result.stated = statedCrc(firstLine);
  return result;
}

std::string crcReport(const NodelistCrc& crc, bool& isFinding) {
  isFinding = false;
  std::string computed = std::to_string(crc.computed);
  if (!crc.stated)
    return "Nodelist CRC: its first line states none (the list's CRC is " + computed + ")";
  if (*crc.stated == crc.computed) return "Nodelist CRC ok (" + computed + ")";
  isFinding = true;
  return "Nodelist CRC does not match: the first line says " + std::to_string(*crc.stated) +
         ", the list gives " + computed + " (still being written, damaged or edited by hand?)";
}

}  // namespace netloom
