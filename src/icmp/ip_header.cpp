/*
 * Decodes and encodes an IPv4 header field by field at a moving index, and copies one header into
 * another. Reading takes IHL from the first byte. That value decides whether an option word is
 * read and where the index ends. Writing grows the array once through the base, then emits every
 * field, the option word included.
 */
#include "icmp/ip_header.h"

#include "icmp/byte_writer.h"

namespace icmp {

namespace {

constexpr std::uint32_t FixedHeaderLength = 20;

}  // namespace

void TIPHdr::ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) {
    // The header is read where the caller's index stands; the decoders always
    // start it at 0, at the front of the received datagram.
    const std::uint32_t start = VIndex;
    const TByteReader reader(ABytes);
    FIp_verlen = reader.NextByte(VIndex);
    // IHL is the low nibble counted in 32-bit words: 0x45 gives 5 * 4 = 20 bytes, and 0x46 gives
    // 24.
    const std::uint32_t headerLength = (FIp_verlen & 15u) * 4;
    FIp_tos = reader.NextByte(VIndex);
    FIp_len = reader.NextWord(VIndex);
    FIp_id = reader.NextWord(VIndex);
    FIp_off = reader.NextWord(VIndex);
    FIp_ttl = reader.NextByte(VIndex);
    FIp_p = reader.NextByte(VIndex);
    FIp_sum = reader.NextWord(VIndex);
    FIp_src.ReadStruct(ABytes, VIndex);
    FIp_dst.ReadStruct(ABytes, VIndex);
    // Only the first option word is kept. With IHL 5 nothing is read here and the field keeps its
    // earlier value. It is read at a fixed offset from start rather than through VIndex, which
    // already stands at start + 20.
    if (headerLength > FixedHeaderLength) {
        FIp_options = reader.LongWord(std::uint64_t{start} + FixedHeaderLength);
    }
    // Later option words are skipped, not stored: IHL 15 leaves the index at start + 60 with only
    // the word at start + 20 kept.
    VIndex = start + headerLength;
}

void TIPHdr::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    // Grows VBytes to at least VIndex + 24 once, before the field writes.
    TStruct::WriteStruct(VBytes, VIndex);
    PutNextByte(VBytes, VIndex, FIp_verlen);
    PutNextByte(VBytes, VIndex, FIp_tos);
    PutNextWord(VBytes, VIndex, FIp_len);
    PutNextWord(VBytes, VIndex, FIp_id);
    PutNextWord(VBytes, VIndex, FIp_off);
    PutNextByte(VBytes, VIndex, FIp_ttl);
    PutNextByte(VBytes, VIndex, FIp_p);
    PutNextWord(VBytes, VIndex, FIp_sum);
    FIp_src.WriteStruct(VBytes, VIndex);
    FIp_dst.WriteStruct(VBytes, VIndex);
    PutNextLongWord(VBytes, VIndex, FIp_options);
}

// Copies every field, the option word included, so the target matches ASource whatever IHL it
// carries.
void TIPHdr::CopyFrom(const TIPHdr& ASource) {
    FIp_verlen = ASource.FIp_verlen;
    FIp_tos = ASource.FIp_tos;
    FIp_len = ASource.FIp_len;
    FIp_id = ASource.FIp_id;
    FIp_off = ASource.FIp_off;
    FIp_ttl = ASource.FIp_ttl;
    FIp_p = ASource.FIp_p;
    FIp_sum = ASource.FIp_sum;
    FIp_src.CopyFrom(ASource.FIp_src);
    FIp_dst.CopyFrom(ASource.FIp_dst);
    FIp_options = ASource.FIp_options;
}

}  // namespace icmp
