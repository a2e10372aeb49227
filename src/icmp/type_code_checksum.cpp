/*
 * Moves the first header word between a byte buffer and three fields in the order type, code,
 * checksum, with the caller's index moved past each field so that the next field can be read or
 * written after it.
 */
#include "icmp/type_code_checksum.h"

#include "icmp/byte_reader.h"
#include "icmp/byte_writer.h"

namespace icmp {

void ReadTypeCodeChecksum(std::span<const std::uint8_t> bytes, std::uint32_t& index, std::uint8_t& type,
                          std::uint8_t& code, std::uint16_t& checksum) {
    const TByteReader reader(bytes);
    type = reader.NextByte(index);
    code = reader.NextByte(index);
    // The checksum is taken as it stands; nothing here checks it.
    checksum = reader.NextWord(index);
}

void WriteTypeCodeChecksum(netstack::TBytes& bytes, std::uint32_t& index, std::uint8_t type, std::uint8_t code,
                           std::uint16_t checksum) {
    PutNextByte(bytes, index, type);
    PutNextByte(bytes, index, code);
    PutNextWord(bytes, index, checksum);
}

}  // namespace icmp
