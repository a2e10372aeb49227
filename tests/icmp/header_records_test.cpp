/*
 * Checks the byte records that model IPv4, ICMP and ICMPv6 headers. Each record reports a fixed
 * BytesLen, writes itself into a byte vector at an index and reads itself back from a byte span,
 * advancing the index by what it consumed. Multi-byte fields go low byte first, overlapping views
 * of one word share its bytes, and reads beyond the end of the input yield zeros. The IPv4 header
 * is the record whose read length follows its own header-length nibble.
 */
#include "icmp/icmp6_header.h"
#include "icmp/icmp_header.h"
#include "icmp/icmp_timestamp.h"
#include "icmp/ip_header.h"
#include "icmp/ipv4_icmp.h"
#include "icmp/long_word.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace icmp {
namespace {

using netstack::TBytes;

TEST(HeaderRecords, BytesLenOfEveryRecord) {
    const struct {
        std::string name;
        std::function<std::unique_ptr<TStruct>()> make;
        std::uint32_t length;
    } cases[] = {
        {"TStruct", [] { return std::make_unique<TStruct>(); }, 0},
        {"TLongWord", [] { return std::make_unique<TLongWord>(); }, 4},
        {"TInAddr", [] { return std::make_unique<TInAddr>(); }, 4},
        {"Ticmp_hun", [] { return std::make_unique<Ticmp_hun>(); }, 4},
        {"Ticmp6_un", [] { return std::make_unique<Ticmp6_un>(); }, 4},
        {"TICMPHdr", [] { return std::make_unique<TICMPHdr>(); }, 8},
        {"Ticmp6_hdr", [] { return std::make_unique<Ticmp6_hdr>(); }, 8},
        {"TICMPTs", [] { return std::make_unique<TICMPTs>(); }, 12},
        {"TIPHdr", [] { return std::make_unique<TIPHdr>(); }, 24},
        {"TIPv4_ICMP", [] { return std::make_unique<TIPv4_ICMP>(); }, 32},
    };
    for (const auto& c : cases) {
        auto record = c.make();
        EXPECT_EQ(record->BytesLen(), c.length) << c.name;
        // A fresh record is all zero and writes exactly its length.
        TBytes bytes;
        std::uint32_t index = 0;
        record->WriteStruct(bytes, index);
        EXPECT_EQ(index, c.length) << c.name;
        EXPECT_EQ(bytes, TBytes(c.length, 0)) << c.name;
    }
}

// The vector grows to index + 8 only when it is shorter than that, and any gap before the index is
// filled with zeros. For example, writing at index 10 into 4 bytes leaves 18 bytes with bytes 4-9
// zero, while 20 bytes written at index 12 stay 20.
TEST(HeaderRecords, WriteGrowsToExactlyIndexPlusLengthAndNeverShrinks) {
    TICMPHdr header;
    header.Seticmp_type(8);
    const struct {
        std::size_t before;
        std::uint32_t index;
        std::size_t after;
    } cases[] = {{0, 0, 8}, {8, 0, 8}, {40, 0, 40}, {4, 10, 18}, {20, 12, 20}};
    for (const auto& c : cases) {
        TBytes bytes(c.before, 0xEE);
        std::uint32_t index = c.index;
        header.WriteStruct(bytes, index);
        EXPECT_EQ(bytes.size(), c.after) << c.before << "@" << c.index;
        EXPECT_EQ(index, c.index + 8);
        EXPECT_EQ(bytes[c.index], 8);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i >= c.index && i < c.index + 8u) continue;
            // Old bytes stay, new bytes in a gap are zero.
            EXPECT_EQ(bytes[i], i < c.before ? 0xEE : 0) << "byte " << i;
        }
    }
}

TEST(HeaderRecords, EchoHeaderFieldsGoLowByteFirst) {
    TICMPHdr header;
    header.Seticmp_type(8);
    header.icmp_hun().Setecho_seq(0xABCD);
    header.icmp_hun().Setecho_id(0x1234);
    EXPECT_EQ(header.icmp_hun().echo_seq(), 0xABCD);  // writing the id leaves the sequence alone
    TBytes bytes;
    std::uint32_t index = 0;
    header.WriteStruct(bytes, index);
    // The identifier takes bytes 4-5 and the sequence bytes 6-7, each low byte first; the checksum
    // stays zero because nothing sets it.
    EXPECT_EQ(bytes, (TBytes{0x08, 0x00, 0x00, 0x00, 0x34, 0x12, 0xCD, 0xAB}));

    TICMPHdr back;
    index = 0;
    back.ReadStruct(bytes, index);
    EXPECT_EQ(index, 8u);
    EXPECT_EQ(back.icmp_hun().echo_id(), 0x1234);
    // The same four bytes are read through other views: gateway_s_w1 is the identifier word,
    // frag_mtu the sequence word, gateway_s_b4 the last byte and gateway_s_l all four bytes, low
    // byte first.
    EXPECT_EQ(back.icmp_hun().gateway_s_w1(), 0x1234);
    EXPECT_EQ(back.icmp_hun().frag_mtu(), 0xABCD);
    EXPECT_EQ(back.icmp_hun().gateway_s_b4(), 0xAB);
    EXPECT_EQ(back.icmp_hun().gateway_s_l(), 0xABCD1234u);
}

TEST(HeaderRecords, LongWordViewsShareTheirBytes) {
    TInAddr address;
    // 0x04030201 puts 1 in the first byte through 4 in the last, so s_w1 covers bytes 1-2 and s_w2
    // bytes 3-4. Writing s_w2 changes only the upper half of s_l.
    address.Sets_l(0x04030201);
    EXPECT_EQ(address.s_b1(), 1);
    EXPECT_EQ(address.s_b4(), 4);
    EXPECT_EQ(address.s_w1(), 0x0201);
    EXPECT_EQ(address.s_w2(), 0x0403);
    address.Sets_w2(0xBBAA);
    EXPECT_EQ(address.s_l(), 0xBBAA0201u);
    TInAddr copy;
    copy.CopyFrom(address);
    EXPECT_EQ(copy.s_l(), 0xBBAA0201u);
}

// An IPv4 header whose first byte is verlen, total length 84, TTL 64,
// 192.0.2.7 -> 10.1.2.3, followed by recognisable bytes 20, 21, 22, ...
TBytes IPv4Header(std::uint8_t verlen, std::size_t total) {
    // Bytes 2-3 hold 00 54, so a low-byte-first ip_len reads 0x5400 = 21504. Each byte from 20 on
    // holds its own index, which makes the first option word 0x17161514.
    TBytes bytes = {verlen, 0, 0x00, 0x54, 0x12, 0x34, 0x40, 0x00, 64, 1, 0xAA, 0xBB, 192, 0, 2, 7, 10, 1, 2, 3};
    for (std::size_t i = bytes.size(); i < total; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
}

// Reading ends at 4 times the low nibble of the first byte: 0x46 ends at 24 and 0x4F at 60. Only
// the first 4 option bytes are kept whatever the length, and BytesLen stays 24.
TEST(HeaderRecords, IPv4HeaderLengthDecidesWhereReadingEnds) {
    const struct {
        std::uint8_t verlen;
        std::uint32_t endIndex;
        std::uint32_t options;
    } cases[] = {
        {0x45, 20, 0},
        {0x46, 24, 0x17161514},
        {0x4F, 60, 0x17161514},
        {0x43, 12, 0},  // below the minimum: the 20 fixed bytes are still read
    };
    for (const auto& c : cases) {
        const TBytes bytes = IPv4Header(c.verlen, 64);
        TIPHdr header;
        std::uint32_t index = 0;
        header.ReadStruct(bytes, index);
        EXPECT_EQ(index, c.endIndex) << std::hex << int{c.verlen};
        EXPECT_EQ(header.ip_options(), c.options) << std::hex << int{c.verlen};
        EXPECT_EQ(header.ip_len(), 21504);  // 00 54 read low byte first
        EXPECT_EQ(header.ip_id(), 0x3412);
        EXPECT_EQ(header.ip_ttl(), 64);
        EXPECT_EQ(header.ip_sum(), 0xBBAA);
        EXPECT_EQ(header.ip_src().s_b1(), 192);
        EXPECT_EQ(header.ip_src().s_b4(), 7);
        // Destination bytes 10, 1, 2, 3 read low byte first give 0x0302010A.
        EXPECT_EQ(header.ip_dst().s_l(), 0x0302010Au);
        EXPECT_EQ(header.BytesLen(), 24u);
    }
}

TEST(HeaderRecords, IPv4HeaderWritesAllTwentyFourBytesAndCopies) {
    TIPHdr header;
    std::uint32_t index = 0;
    header.ReadStruct(IPv4Header(0x46, 24), index);
    TIPHdr copy;
    copy.CopyFrom(header);
    TBytes written;
    index = 0;
    copy.WriteStruct(written, index);
    EXPECT_EQ(index, 24u);
    EXPECT_EQ(written, IPv4Header(0x46, 24));
}

TEST(HeaderRecords, ReadingPastTheEndYieldsZerosNeverOtherMemory) {
    // A datagram cut short: everything from its end on reads as 0, even when
    // the bytes behind it in memory are not zero.
    const TBytes storage = {0x45, 0x00, 0x00, 0x1C, 0xFF, 0xFF, 0xFF, 0xFF};
    // The span ends after 3 bytes although the vector holds 8, so any read of the 0xFF bytes
    // behind it would show up in the fields.
    const std::span<const std::uint8_t> received(storage.data(), 3);

    TIPv4_ICMP packet;
    std::uint32_t index = 0;
    packet.ReadStruct(received, index);
    // The index still moves past the 20-byte IPv4 header and the 8-byte ICMP header, 28 bytes in
    // all, though only 3 bytes were there.
    EXPECT_EQ(index, 28u);
    EXPECT_EQ(packet.ip_hdr().ip_len(), 0);
    EXPECT_EQ(packet.ip_hdr().ip_id(), 0);
    EXPECT_EQ(packet.icmp_hdr().icmp_hun().gateway_s_l(), 0u);

    Ticmp6_hdr header6;
    // An index far past the 8 stored bytes reads nothing but zeros.
    index = 0xFFFFFFF0u;  // far beyond any array: still no read outside it
    header6.ReadStruct(storage, index);
    EXPECT_EQ(header6.icmp6_type(), 0);
    EXPECT_EQ(header6.data().icmp6_data32(), 0u);
}

TEST(HeaderRecords, Icmp6UnionViewsAndIndexedAccess) {
    Ticmp6_hdr header;
    std::uint32_t index = 0;
    header.ReadStruct(TBytes{2, 0, 0x12, 0x34, 0x00, 0x00, 0x05, 0x00}, index);
    const Ticmp6_un& data = header.data();
    EXPECT_EQ(header.icmp6_type(), 2);
    EXPECT_EQ(header.icmp6_cksum(), 0x3412);
    // Bytes 4-7 are 00 00 05 00. As a low-byte-first 32-bit word they give 0x00050000, the second
    // 16-bit word (bytes 6-7) is 0x0005, and byte 2 of the union is 0x05.
    EXPECT_EQ(data.icmp6_mtu(), 0x00050000u);  // the MTU 1280 byte-swapped
    EXPECT_EQ(data.icmp6_seq(), 0x0005);
    EXPECT_EQ(data.Geticmp6_un_data16(1), 0x0005);
    EXPECT_EQ(data.Geticmp6_un_data8(2), 0x05);

    Ticmp6_un un;
    un.Seticmp6_un_data32(0x44332211);
    // 16-bit indices outside 0-1 and byte indices outside 0-3 read 0 and ignore writes, which the
    // unchanged 0x44332211 checked afterwards confirms.
    for (const std::int32_t outside : {2, -1, 100}) {
        EXPECT_EQ(un.Geticmp6_un_data16(outside), 0) << outside;
        un.Seticmp6_un_data16(outside, 0xFFFF);
    }
    for (const std::int32_t outside : {4, -1}) {
        EXPECT_EQ(un.Geticmp6_un_data8(outside), 0) << outside;
        un.Seticmp6_un_data8(outside, 0xFF);
    }
    EXPECT_EQ(un.icmp6_data32(), 0x44332211u);
    un.Seticmp6_un_data16(0, 0xBEEF);
    un.Seticmp6_un_data8(3, 0x99);
    EXPECT_EQ(un.icmp6_id(), 0xBEEF);
    // 0xBEEF replaces the low word and 0x99 the top byte, while byte 2 keeps the 0x33 from the
    // first write.
    EXPECT_EQ(un.icmp6_pptr(), 0x9933BEEFu);
}

TEST(HeaderRecords, TimestampBodyRoundTrip) {
    TICMPTs body;
    body.Setotime(0x01020304);
    body.Setrtime(5);
    body.Setttime(0xFFFFFFFF);
    TBytes bytes(2, 0xEE);
    std::uint32_t index = 2;
    // Writing at index 2 keeps the two bytes already there and appends otime, rtime and ttime,
    // each four bytes low first.
    body.WriteStruct(bytes, index);
    EXPECT_EQ(bytes, (TBytes{0xEE, 0xEE, 4, 3, 2, 1, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    TICMPTs back;
    index = 2;
    back.ReadStruct(bytes, index);
    EXPECT_EQ(index, 14u);
    EXPECT_EQ(back.otime(), 0x01020304u);
    EXPECT_EQ(back.ttime(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace icmp
