/*
 * Builds raw test datagrams byte by byte: ICMP messages carrying a sequence number, error reports
 * that quote a request, an IPv4 wrapper with a 20-byte header, and the 16-bit ones'-complement
 * sum. The ICMP builders leave their checksum bytes zero.
 */
#include "crafted_packets.h"

#include <arpa/inet.h>

#include <algorithm>
#include <stdexcept>

namespace icmp::testing {

namespace {

void AppendIPv4(TBytes& bytes, const std::string& address) {
    std::uint8_t raw[4];
    if (inet_pton(AF_INET, address.c_str(), raw) != 1) throw std::invalid_argument(address);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// Copies at most count bytes, so asking for more than the request holds yields the whole request:
// a 40-byte request with count 100 gives 40 bytes.
TBytes Head(const TBytes& bytes, std::size_t count) {
    return TBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size())));
}

}  // namespace

TBytes IPv4Datagram(const TBytes& icmpMessage, const std::string& from, const std::string& to, std::uint8_t ttl) {
    const std::size_t total = 20 + icmpMessage.size();
    // 0x45 is version 4 with a five-word header, protocol 1 is ICMP, and the total length is
    // big-endian: an 8-byte message gives 28, stored as 0x00 0x1C.
    TBytes bytes = {0x45, 0, static_cast<std::uint8_t>(total >> 8), static_cast<std::uint8_t>(total), 0x1F, 0x2E,
                    0,    0, ttl,                                  1,                                0xAB, 0xCD};
    AppendIPv4(bytes, from);
    AppendIPv4(bytes, to);
    bytes.insert(bytes.end(), icmpMessage.begin(), icmpMessage.end());
    return bytes;
}

TBytes WithType(TBytes request, std::uint8_t type) {
    request.at(0) = type;
    return request;
}

// word is appended as given after type, code and checksum, with no length check.
TBytes ReportV4(std::uint8_t type, std::uint8_t code, const TBytes& word, const TBytes& request, std::size_t quoted) {
    TBytes bytes = {type, code, 0, 0};
    bytes.insert(bytes.end(), word.begin(), word.end());
    // The quoted header of the request as it left this host.
    const TBytes quotedHeader = IPv4Datagram({}, "10.0.0.1", "192.0.2.9", 128);
    bytes.insert(bytes.end(), quotedHeader.begin(), quotedHeader.end());
    const TBytes part = Head(request, quoted);
    bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TBytes ReportV6(std::uint8_t type, std::uint8_t code, const TBytes& word, const TBytes& request, std::size_t quoted) {
    TBytes bytes = {type, code, 0, 0};
    bytes.insert(bytes.end(), word.begin(), word.end());
    TBytes quotedHeader(40, 0);
    // Version 6 sits in the top nibble, next header 58 (ICMPv6) at byte 6 and hop limit 128 at
    // byte 7; every other byte stays zero.
    quotedHeader[0] = 0x60;
    quotedHeader[6] = 58;
    quotedHeader[7] = 128;
    bytes.insert(bytes.end(), quotedHeader.begin(), quotedHeader.end());
    const TBytes part = Head(request, quoted);
    bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TBytes Message(std::uint8_t type, std::uint8_t code, std::uint16_t sequence, const TBytes& body) {
    // The sequence is stored low byte first: 3489 (0x0DA1) becomes 0xA1 0x0D.
    TBytes bytes = {type, code, 0, 0, 0x34, 0x12, static_cast<std::uint8_t>(sequence),
                    static_cast<std::uint8_t>(sequence >> 8)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::uint16_t OnesComplementSum(const TBytes& bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Words are read big-endian and an odd last byte is padded with zero; the carries are
        // folded back in below, so 0xFFFF + 0x0002 = 0x10001 becomes 0x0002.
        sum += static_cast<std::uint32_t>(bytes[i] << 8 | (i + 1 < bytes.size() ? bytes[i + 1] : 0));
    }
    while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(sum);
}

}  // namespace icmp::testing
