/*
 * Models the ICMPv4 header as type, code and checksum fields plus a 4-byte union whose named
 * accessors read the same bytes differently by message type. TICMPHdr owns a Ticmp_hun and moves
 * it after its first word, for 8 bytes in all. The echo client fills echo_id and echo_seq when it
 * builds a request. When it parses a reply, it reads echo_seq to match the reply and the gateway
 * views for the message and redirect text.
 */
#pragma once

#include "icmp/struct_base.h"

#include <cstdint>

namespace icmp {

// The second word of the ICMP header (RFC 792), read according to the message
// type: identifier and sequence number of an echo, timestamp or information
// message, the gateway of a redirect, the next-hop MTU of "fragmentation
// needed".
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |  echo_id / gateway_s_w1 /     |  echo_seq / gateway_s_w2 /    |
//   |  frag_pad                     |  frag_mtu                     |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   | gateway_s_b1  | gateway_s_b2  | gateway_s_b3  | gateway_s_b4  |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                          gateway_s_l                          |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
class Ticmp_hun : public TUnion {
public:
    // All accessors address offsets 0 to 3 of this buffer. Writing echo_seq therefore also changes
    // gateway_s_w2, gateway_s_b3, gateway_s_b4, frag_mtu and part of gateway_s_l.
    Ticmp_hun() { SetBufferLength(4); }

    std::uint16_t echo_id() const { return GetWord(0); }
    void Setecho_id(std::uint16_t value) { SetWord(0, value); }
    // Offset 2, the second half. The client compares it with its own sequence number to decide
    // whether an echo reply answers its request.
    std::uint16_t echo_seq() const { return GetWord(2); }
    void Setecho_seq(std::uint16_t value) { SetWord(2, value); }

    // gateway_s_b1 is the first byte on the wire. The echo client passes it, with type and code,
    // to the lookup of the message text.
    std::uint8_t gateway_s_b1() const { return GetByte(0); }
    void Setgateway_s_b1(std::uint8_t value) { SetByte(0, value); }
    std::uint8_t gateway_s_b2() const { return GetByte(1); }
    void Setgateway_s_b2(std::uint8_t value) { SetByte(1, value); }
    std::uint8_t gateway_s_b3() const { return GetByte(2); }
    void Setgateway_s_b3(std::uint8_t value) { SetByte(2, value); }
    std::uint8_t gateway_s_b4() const { return GetByte(3); }
    void Setgateway_s_b4(std::uint8_t value) { SetByte(3, value); }
    std::uint16_t gateway_s_w1() const { return GetWord(0); }
    void Setgateway_s_w1(std::uint16_t value) { SetWord(0, value); }
    std::uint16_t gateway_s_w2() const { return GetWord(2); }
    void Setgateway_s_w2(std::uint16_t value) { SetWord(2, value); }
    // Read as one 32-bit value. The client turns it into dotted text, taking the low byte as the
    // first part of the address.
    std::uint32_t gateway_s_l() const { return GetLongWord(0); }
    void Setgateway_s_l(std::uint32_t value) { SetLongWord(0, value); }

    std::uint16_t frag_pad() const { return GetWord(0); }
    void Setfrag_pad(std::uint16_t value) { SetWord(0, value); }
    // frag_mtu shares offset 2 with echo_seq and gateway_s_w2.
    std::uint16_t frag_mtu() const { return GetWord(2); }
    void Setfrag_mtu(std::uint16_t value) { SetWord(2, value); }
};

// The ICMP header (RFC 792):
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |   icmp_type   |   icmp_code   |           icmp_sum            |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                      icmp_hun (Ticmp_hun)                     |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
class TICMPHdr : public TStruct {
public:
    // 4 for type, code and checksum plus the union's 4. This gives the 8 bytes the client requires
    // behind the IP header before it parses an IPv4 reply.
    std::uint32_t BytesLen() const override { return 4 + FIcmp_hun.BytesLen(); }
    void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) override;
    void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) override;

    std::uint8_t icmp_type() const { return FIcmp_type; }
    void Seticmp_type(std::uint8_t value) { FIcmp_type = value; }
    std::uint8_t icmp_code() const { return FIcmp_code; }
    void Seticmp_code(std::uint8_t value) { FIcmp_code = value; }
    std::uint16_t icmp_sum() const { return FIcmp_sum; }
    void Seticmp_sum(std::uint16_t value) { FIcmp_sum = value; }
    Ticmp_hun& icmp_hun() { return FIcmp_hun; }
    const Ticmp_hun& icmp_hun() const { return FIcmp_hun; }

private:
    std::uint8_t FIcmp_type = 0;
    std::uint8_t FIcmp_code = 0;
    std::uint16_t FIcmp_sum = 0;
    Ticmp_hun FIcmp_hun;
};

}  // namespace icmp
