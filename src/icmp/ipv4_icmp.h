#pragma once

#include "icmp/icmp_header.h"
#include "icmp/ip_header.h"
#include "icmp/struct_base.h"

#include <cstdint>

namespace icmp {

// A received IPv4 datagram's header followed by the ICMP header behind it,
// read in one step. Reading starts at the front of the datagram (index 0) and
// follows the IPv4 header's length field, so the ICMP header is found behind
// any options; the index ends just behind the ICMP header.
class TIPv4_ICMP : public TStruct {
public:
    std::uint32_t BytesLen() const override { return FIp_hdr.BytesLen() + FIcmp_hdr.BytesLen(); }
    void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) override;
    void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) override;

    const TIPHdr& ip_hdr() const { return FIp_hdr; }
    const TICMPHdr& icmp_hdr() const { return FIcmp_hdr; }

private:
    TIPHdr FIp_hdr;
    TICMPHdr FIcmp_hdr;
};

}  // namespace icmp
