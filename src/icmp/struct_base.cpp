/*
 * Supplies the read and write steps that every record shares. Writing first makes sure the target
 * array is long enough for the whole record. A union copies its own fixed byte buffer at the index
 * and then advances the index by the buffer's length. Its setters store into that buffer with the
 * same helpers used for the wire.
 */
#include "icmp/struct_base.h"

#include "icmp/byte_writer.h"

#include <cstddef>

namespace icmp {

// The base reads nothing and leaves VIndex where it was.
void TStruct::ReadStruct(std::span<const std::uint8_t>, std::uint32_t&) {}

void TStruct::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    // 64-bit sum: an index near 2^32 must grow the array, not wrap past it.
    const std::uint64_t needed = std::uint64_t{VIndex} + BytesLen();
    if (VBytes.size() < needed) {
        VBytes.resize(static_cast<std::size_t>(needed));
    }
}

void TUnion::ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) {
    const TByteReader reader(ABytes);
    for (std::size_t i = 0; i < FBuffer.size(); ++i) {
        // Each byte is read at a 64-bit position, so a union that runs past the end of a short
        // view gets zeros instead of failing.
        FBuffer[i] = reader.Byte(std::uint64_t{VIndex} + i);
    }
    // Advances by the full length even when fewer bytes were there: a four-byte address starting
    // two bytes before the end still moves the index by 4.
    VIndex += BytesLen();
}

void TUnion::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    // Sizes VBytes to at least VIndex + length before the byte puts, so each one lands inside the
    // array.
    TStruct::WriteStruct(VBytes, VIndex);
    for (std::size_t i = 0; i < FBuffer.size(); ++i) {
        PutByte(VBytes, std::uint64_t{VIndex} + i, FBuffer[i]);
    }
    VIndex += BytesLen();
}

void TUnion::SetByte(std::uint32_t position, std::uint8_t value) { PutByte(FBuffer, position, value); }
void TUnion::SetWord(std::uint32_t position, std::uint16_t value) { PutWord(FBuffer, position, value); }
void TUnion::SetLongWord(std::uint32_t position, std::uint32_t value) { PutLongWord(FBuffer, position, value); }

}  // namespace icmp
