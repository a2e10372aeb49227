/*
 * Models the ICMPv6 header as type, code and checksum fields followed by a 4-byte union. The
 * union's named accessors read the same bytes differently according to message type. Ticmp6_hdr
 * owns one Ticmp6_un and moves it right after the first word, so the header is 8 bytes. Both
 * records move through a byte array at a moving index supplied by the caller.
 */
#pragma once

#include "icmp/struct_base.h"

#include <cstdint>

namespace icmp {

// The second word of the ICMPv6 header (RFC 4443), read according to the
// message type:
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |   icmp6_un_data32 / icmp6_data32 / icmp6_pptr / icmp6_mtu     |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |  icmp6_un_data16[0]           |  icmp6_un_data16[1]           |
//   |  icmp6_data16 / icmp6_id /    |  icmp6_seq                    |
//   |  icmp6_maxdelay               |                               |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   | un_data8[0]   | un_data8[1]   | un_data8[2]   | un_data8[3]   |
//   | icmp6_data8   |               |               |               |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
class Ticmp6_un : public TUnion {
public:
    // Four bytes, and every accessor below addresses offsets 0 to 3 of them, so the views overlap.
    // Setting icmp6_seq, for example, also changes the bytes that icmp6_un_data32 and
    // un_data8[2..3] read.
    Ticmp6_un() { SetBufferLength(4); }

    std::uint32_t icmp6_un_data32() const { return GetLongWord(0); }
    void Seticmp6_un_data32(std::uint32_t value) { SetLongWord(0, value); }
    std::uint32_t icmp6_data32() const { return GetLongWord(0); }
    void Seticmp6_data32(std::uint32_t value) { SetLongWord(0, value); }
    std::uint32_t icmp6_pptr() const { return GetLongWord(0); }
    void Seticmp6_pptr(std::uint32_t value) { SetLongWord(0, value); }
    // icmp6_un_data32, icmp6_data32, icmp6_pptr and icmp6_mtu are one 32-bit field at offset 0
    // under four names.
    std::uint32_t icmp6_mtu() const { return GetLongWord(0); }
    void Seticmp6_mtu(std::uint32_t value) { SetLongWord(0, value); }

    // Index 0 or 1; any other index reads 0 and writes nothing.
    std::uint16_t Geticmp6_un_data16(std::int32_t Index) const;
    void Seticmp6_un_data16(std::int32_t Index, std::uint16_t Value);
    std::uint16_t icmp6_data16() const { return GetWord(0); }
    void Seticmp6_data16(std::uint16_t value) { SetWord(0, value); }
    std::uint16_t icmp6_id() const { return GetWord(0); }
    void Seticmp6_id(std::uint16_t value) { SetWord(0, value); }
    // The echo client sets the sequence number through Seticmp6_un_data16(1, ...), which writes
    // the same offset 2.
    std::uint16_t icmp6_seq() const { return GetWord(2); }
    void Seticmp6_seq(std::uint16_t value) { SetWord(2, value); }
    std::uint16_t icmp6_maxdelay() const { return GetWord(0); }
    void Seticmp6_maxdelay(std::uint16_t value) { SetWord(0, value); }

    // Index 0 to 3; any other index reads 0 and writes nothing.
    std::uint8_t Geticmp6_un_data8(std::int32_t Index) const;
    void Seticmp6_un_data8(std::int32_t Index, std::uint8_t Value);
    std::uint8_t icmp6_data8() const { return GetByte(0); }
    void Seticmp6_data8(std::uint8_t value) { SetByte(0, value); }
};

// The ICMPv6 header (RFC 4443):
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |  icmp6_type   |  icmp6_code   |          icmp6_cksum          |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                        data (Ticmp6_un)                       |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
class Ticmp6_hdr : public TStruct {
public:
    // 4 for type, code and checksum, plus the union's buffer length of 4 set in its constructor,
    // giving 8.
    std::uint32_t BytesLen() const override { return 4 + FData.BytesLen(); }
    void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) override;
    void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) override;

    std::uint8_t icmp6_type() const { return FIcmp6_type; }
    void Seticmp6_type(std::uint8_t value) { FIcmp6_type = value; }
    std::uint8_t icmp6_code() const { return FIcmp6_code; }
    void Seticmp6_code(std::uint8_t value) { FIcmp6_code = value; }
    std::uint16_t icmp6_cksum() const { return FIcmp6_cksum; }
    void Seticmp6_cksum(std::uint16_t value) { FIcmp6_cksum = value; }
    // The non-const form lets a caller fill the union in place before WriteStruct. The echo client
    // stores the identifier and sequence number this way.
    Ticmp6_un& data() { return FData; }
    const Ticmp6_un& data() const { return FData; }

private:
    // Held outside the union; ReadStruct and WriteStruct pass them to the shared
    // type-code-checksum helpers.
    std::uint8_t FIcmp6_type = 0;
    std::uint8_t FIcmp6_code = 0;
    std::uint16_t FIcmp6_cksum = 0;
    Ticmp6_un FData;
};

}  // namespace icmp
