#ifndef NETLOOM_NODELIST_NODELIST_CRC_H_
#define NETLOOM_NODELIST_NODELIST_CRC_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/line_reader.h"
#include "platform/platform.h"

namespace netloom {

/// CRC-16 with polynomial 0x1021 and initial value 0 (the XMODEM form),
/// continued over bytes; 16 bytes a step, from 16 tables.
std::uint16_t crc16(std::uint16_t crc, std::string_view bytes);

/// The CRC a nodelist's first line states (";A ... : 21696"): that of the
/// list's content after the first line, every line ended CR LF, up to the
/// first Ctrl-Z (not included). content is those bytes.
inline std::uint16_t listContentCrc(std::string_view content) { return crc16(0, content); }
/// The same for the content given as its lines, without their line ends.
std::uint16_t listContentCrc(std::span<const std::string> linesAfterFirst);

/// The number a nodelist's first line states as its CRC: the number after
/// the line's last ':'; none when there is none or it is above 65535.
std::optional<unsigned> statedCrc(std::string_view firstLine);

/// The content CRC of the bytes a LineReader passes after the first line.
class ListCrcWatcher final : public DataWatcher {
 public:
  void take(std::string_view bytes) override { crc_ = crc16(crc_, bytes); }
  std::uint16_t value() const { return crc_; }

 private:
  std::uint16_t crc_ = 0;
};

struct NodelistCrc {
  std::optional<unsigned> stated;  // none when the first line states none
  std::uint16_t computed = 0;
  bool matches() const { return stated && *stated == computed; }
};

/// The CRC alone: reads the whole file at path (a name the system knows)
/// through a LineReader; a read failure stops the run with its error
/// number. (--check reads it in its whole-list pass.)
NodelistCrc nodelistCrc(FileSystem& fileSystem, const std::string& path);
/// The same for a reader at the start of its file; reads it to the end.
NodelistCrc nodelistCrc(LineReader& reader);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_NODELIST_CRC_H_
