#include "icmp/type_code_checksum.h"

#include "icmp/byte_reader.h"
#include "icmp/byte_writer.h"

namespace icmp {

void ReadTypeCodeChecksum(std::span<const std::uint8_t> bytes, std::uint32_t& index, std::uint8_t& type,
                          std::uint8_t& code, std::uint16_t& checksum) {
    const TByteReader reader(bytes);
    type = reader.Byte(index);
    index += 1;
    code = reader.Byte(index);
    index += 1;
    checksum = reader.Word(index);
    index += 2;
}

void WriteTypeCodeChecksum(netstack::TBytes& bytes, std::uint32_t& index, std::uint8_t type, std::uint8_t code,
                           std::uint16_t checksum) {
    PutByte(bytes, index, type);
    index += 1;
    PutByte(bytes, index, code);
    index += 1;
    PutWord(bytes, index, checksum);
    index += 2;
}

}  // namespace icmp
