/*
 * Builds the 40-byte IPv6 pseudo-header that comes before an ICMPv6 message in its checksum. Both
 * addresses are copied in, the message length is written as a 32-bit big-endian value, and the
 * next-header byte is set. Every other byte stays zero.
 */
#include "netstack/icmpv6_pseudo_header.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace netstack {

namespace {
constexpr std::size_t SourceOffset = 0;
constexpr std::size_t DestinationOffset = 16;
constexpr std::size_t LengthOffset = 32;
constexpr std::size_t NextHeaderOffset = 39;
constexpr std::size_t HeaderLength = 40;
constexpr std::size_t AddressLength = 16;
constexpr std::uint8_t NextHeaderIcmpv6 = 58;
}  // namespace

TBytes Icmpv6PseudoHeader(const TBytes& source, const TBytes& destination, std::size_t messageLength) {
    // An address that is not exactly 16 bytes, such as a 4-byte IPv4 one, is refused rather than
    // padded.
    if (source.size() != AddressLength || destination.size() != AddressLength)
        throw std::invalid_argument("IPv6 addresses are 16 bytes long");
    TBytes header(HeaderLength, 0);
    std::copy(source.begin(), source.end(), header.begin() + SourceOffset);
    std::copy(destination.begin(), destination.end(), header.begin() + DestinationOffset);
    const auto length = static_cast<std::uint32_t>(messageLength);
    // Most significant byte first: a length of 300 (0x0000012C) gives the bytes 00 00 01 2C at
    // offsets 32 to 35.
    for (std::size_t i = 0; i < 4; ++i) header[LengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * (3 - i)));
    header[NextHeaderOffset] = NextHeaderIcmpv6;
    return header;
}

}  // namespace netstack
