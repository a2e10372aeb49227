/*
 * Stores integers least significant byte first: each wider writer splits its value into low and
 * high halves and passes them to the next narrower writer, down to PutByte. PutByte's checked at()
 * is the only bounds test. The PutNext forms add a 32-bit cursor that moves past each field it
 * stores.
 */
#include "icmp/byte_writer.h"

#include <cstddef>

namespace icmp {

void PutByte(netstack::TBytes& bytes, std::uint64_t index, std::uint8_t value) {
    bytes.at(static_cast<std::size_t>(index)) = value;
}

void PutWord(netstack::TBytes& bytes, std::uint64_t index, std::uint16_t value) {
    PutByte(bytes, index, static_cast<std::uint8_t>(value));
    // For 0x1234 at 10, byte 10 gets 0x34 and byte 11 gets 0x12. If 11 lies outside the array,
    // byte 10 is already written when the throw comes.
    PutByte(bytes, index + 1, static_cast<std::uint8_t>(value >> 8));
}

void PutLongWord(netstack::TBytes& bytes, std::uint64_t index, std::uint32_t value) {
    PutWord(bytes, index, static_cast<std::uint16_t>(value));
    PutWord(bytes, index + 2, static_cast<std::uint16_t>(value >> 16));
}

void PutLongLong(netstack::TBytes& bytes, std::uint64_t index, std::uint64_t value) {
    PutLongWord(bytes, index, static_cast<std::uint32_t>(value));
    PutLongWord(bytes, index + 4, static_cast<std::uint32_t>(value >> 32));
}

void PutNextByte(netstack::TBytes& bytes, std::uint32_t& index, std::uint8_t value) {
    PutByte(bytes, index, value);
    index += 1;
}

void PutNextWord(netstack::TBytes& bytes, std::uint32_t& index, std::uint16_t value) {
    PutWord(bytes, index, value);
    index += 2;
}

void PutNextLongWord(netstack::TBytes& bytes, std::uint32_t& index, std::uint32_t value) {
    PutLongWord(bytes, index, value);
    index += 4;
}

}  // namespace icmp
