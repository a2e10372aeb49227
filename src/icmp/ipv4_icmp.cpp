/*
 * Reads the IPv4 header, then the ICMP header wherever IHL left the index. Writing emits both
 * headers in turn.
 */
#include "icmp/ipv4_icmp.h"

namespace icmp {

void TIPv4_ICMP::ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) {
    FIp_hdr.ReadStruct(ABytes, VIndex);
    FIcmp_hdr.ReadStruct(ABytes, VIndex);
}

void TIPv4_ICMP::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    TStruct::WriteStruct(VBytes, VIndex);
    FIp_hdr.WriteStruct(VBytes, VIndex);
    FIcmp_hdr.WriteStruct(VBytes, VIndex);
}

}  // namespace icmp
