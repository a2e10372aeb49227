/*
 * Declares the IPv4 header record on top of the shared record base, with one getter and setter per
 * field. The source and destination addresses are nested four-byte records that read, write, size
 * and copy themselves. The header's length, its reading and writing, and CopyFrom therefore all
 * delegate to them.
 */
#pragma once

#include "icmp/long_word.h"
#include "icmp/struct_base.h"

#include <cstdint>

namespace icmp {

// The IPv4 header (RFC 791) with room for its first option word:
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |Version|  IHL  |    ip_tos     |            ip_len             |
//   |   ip_verlen   |               |                               |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |             ip_id             |            ip_off             |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |    ip_ttl     |     ip_p      |            ip_sum             |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                        ip_src (TInAddr)                       |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                        ip_dst (TInAddr)                       |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                          ip_options                           |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//
// IHL counts 32-bit words. Reading leaves the index behind the header as IHL
// gives it, whatever the length, so the next record follows the options;
// writing always writes all 24 bytes.
class TIPHdr : public TStruct {
public:
    // The scalar fields take 12 bytes and the option word 4, plus 4 for each address: 24 in all.
    // The value is fixed and independent of IHL, so it sizes writes, not what a read consumed.
    std::uint32_t BytesLen() const override { return 16 + FIp_src.BytesLen() + FIp_dst.BytesLen(); }
    void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) override;
    void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) override;
    void CopyFrom(const TIPHdr& ASource);

    // Version sits in the high nibble and IHL in the low one. ReadStruct takes the header length
    // from this byte, so changing it moves where a later read leaves the index. It does not change
    // how many bytes a write emits.
    std::uint8_t ip_verlen() const { return FIp_verlen; }
    void Setip_verlen(std::uint8_t value) { FIp_verlen = value; }
    std::uint8_t ip_tos() const { return FIp_tos; }
    void Setip_tos(std::uint8_t value) { FIp_tos = value; }
    // Words are stored least significant byte first. A total length of 84, sent as bytes 00 54,
    // reads here as 0x5400 = 21504, and callers must swap it to get 84.
    std::uint16_t ip_len() const { return FIp_len; }
    void Setip_len(std::uint16_t value) { FIp_len = value; }
    std::uint16_t ip_id() const { return FIp_id; }
    void Setip_id(std::uint16_t value) { FIp_id = value; }
    std::uint16_t ip_off() const { return FIp_off; }
    void Setip_off(std::uint16_t value) { FIp_off = value; }
    std::uint8_t ip_ttl() const { return FIp_ttl; }
    void Setip_ttl(std::uint8_t value) { FIp_ttl = value; }
    std::uint8_t ip_p() const { return FIp_p; }
    void Setip_p(std::uint8_t value) { FIp_p = value; }
    // Kept as read or as set; nothing in this record computes or checks the checksum.
    std::uint16_t ip_sum() const { return FIp_sum; }
    void Setip_sum(std::uint16_t value) { FIp_sum = value; }
    // The mutable overload lets a caller set an address in place through TInAddr's setters.
    TInAddr& ip_src() { return FIp_src; }
    const TInAddr& ip_src() const { return FIp_src; }
    TInAddr& ip_dst() { return FIp_dst; }
    const TInAddr& ip_dst() const { return FIp_dst; }
    std::uint32_t ip_options() const { return FIp_options; }
    void Setip_options(std::uint32_t value) { FIp_options = value; }

private:
    std::uint8_t FIp_verlen = 0;
    std::uint8_t FIp_tos = 0;
    std::uint16_t FIp_len = 0;
    std::uint16_t FIp_id = 0;
    std::uint16_t FIp_off = 0;
    std::uint8_t FIp_ttl = 0;
    std::uint8_t FIp_p = 0;
    std::uint16_t FIp_sum = 0;
    TInAddr FIp_src;
    TInAddr FIp_dst;
    // Holds only the first 32-bit option word. It stays 0 until a header with IHL above 5 is read
    // or the word is set.
    std::uint32_t FIp_options = 0;
};

}  // namespace icmp
