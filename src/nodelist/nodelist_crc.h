#ifndef NETLOOM_NODELIST_NODELIST_CRC_H_
#define NETLOOM_NODELIST_NODELIST_CRC_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace netloom {

/// CRC-16 with polynomial 0x1021 and initial value 0 (the XMODEM form),
/// continued over bytes.
std::uint16_t crc16(std::uint16_t crc, std::string_view bytes);

/// A nodelist's first line states the CRC of everything after that line's
/// end up to the first Ctrl-Z or the end of the file (";A ... : 21696").
struct NodelistCrc {
  std::optional<unsigned> stated;  // none when the first line states none
  std::uint16_t computed = 0;
};

/// Reads the whole file at path (the name the directory search delivered);
/// a read failure stops the run with its error number.
NodelistCrc nodelistCrc(FileSystem& fileSystem, const std::string& path);

/// The --check row for it, and whether it is a finding (a mismatch).
std::string crcReport(const NodelistCrc& crc, bool& isFinding);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_NODELIST_CRC_H_
