/*
 * Gives index-checked access to the 16-bit and 8-bit views of the ICMPv6 header's second word. It
 * also reads and writes the header at a shared moving index: type, code and checksum first, then
 * the 4-byte union.
 */
#include "icmp/icmp6_header.h"

#include "icmp/type_code_checksum.h"

namespace icmp {

namespace {

bool HalfIndexValid(std::int32_t index) { return index == 0 || index == 1; }
bool ByteIndexValid(std::int32_t index) { return index >= 0 && index <= 3; }

}  // namespace

std::uint16_t Ticmp6_un::Geticmp6_un_data16(std::int32_t Index) const {
    // Index 1 maps to byte offset 2, the second half of the word.
    return HalfIndexValid(Index) ? GetWord(static_cast<std::uint32_t>(Index) * 2) : 0;
}

void Ticmp6_un::Seticmp6_un_data16(std::int32_t Index, std::uint16_t Value) {
    if (HalfIndexValid(Index)) {
        SetWord(static_cast<std::uint32_t>(Index) * 2, Value);
    }
}

std::uint8_t Ticmp6_un::Geticmp6_un_data8(std::int32_t Index) const {
    return ByteIndexValid(Index) ? GetByte(static_cast<std::uint32_t>(Index)) : 0;
}

void Ticmp6_un::Seticmp6_un_data8(std::int32_t Index, std::uint8_t Value) {
    if (ByteIndexValid(Index)) {
        SetByte(static_cast<std::uint32_t>(Index), Value);
    }
}

void Ticmp6_hdr::ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) {
    ReadTypeCodeChecksum(ABytes, VIndex, FIcmp6_type, FIcmp6_code, FIcmp6_cksum);
    FData.ReadStruct(ABytes, VIndex);
}

void Ticmp6_hdr::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    // The base write runs before any field store. The records grow the array before they write, so
    // the checked byte stores that follow stay in range.
    TStruct::WriteStruct(VBytes, VIndex);
    WriteTypeCodeChecksum(VBytes, VIndex, FIcmp6_type, FIcmp6_code, FIcmp6_cksum);
    FData.WriteStruct(VBytes, VIndex);
}

}  // namespace icmp
