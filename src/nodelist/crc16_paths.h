#ifndef NETLOOM_NODELIST_CRC16_PATHS_H_
#define NETLOOM_NODELIST_CRC16_PATHS_H_

#include <cstdint>
#include <string_view>

namespace netloom {

/// crc16 by 16 tables, 16 bytes a step: the method for every processor.
std::uint16_t crc16Table(std::uint16_t crc, std::string_view bytes);
/// crc16 by carry-less multiplication (x86 with PCLMULQDQ and SSSE3 only).
std::uint16_t crc16Clmul(std::uint16_t crc, std::string_view bytes);

/// Whether crc16 multiplies: the processor can, and NETLOOM_CRC=table in
/// the environment, read once, does not force the tables.
bool crcMultiplies();
void forceCrcTables(bool tables);  // tests only

}  // namespace netloom

#endif  // NETLOOM_NODELIST_CRC16_PATHS_H_
