/*
 * Moves the ICMP header through a byte array at a shared moving index: type, code and checksum via
 * shared helpers, then the 4-byte union. Writing runs the base TStruct write first.
 */
#include "icmp/icmp_header.h"

#include "icmp/type_code_checksum.h"

namespace icmp {

void TICMPHdr::ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) {
    ReadTypeCodeChecksum(ABytes, VIndex, FIcmp_type, FIcmp_code, FIcmp_sum);
    FIcmp_hun.ReadStruct(ABytes, VIndex);
}

void TICMPHdr::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    TStruct::WriteStruct(VBytes, VIndex);
    WriteTypeCodeChecksum(VBytes, VIndex, FIcmp_type, FIcmp_code, FIcmp_sum);
    FIcmp_hun.WriteStruct(VBytes, VIndex);
}

}  // namespace icmp
