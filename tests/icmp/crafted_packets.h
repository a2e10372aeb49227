#pragma once

#include "netstack/types.h"

#include <cstdint>
#include <string>

namespace icmp::testing {

using netstack::TBytes;

// An IPv4 datagram as a raw socket delivers it: a 20-byte header (TTL ttl,
// protocol ICMP, source from, destination to) in front of the ICMP message.
TBytes IPv4Datagram(const TBytes& icmpMessage, const std::string& from = "192.0.2.9",
                    const std::string& to = "10.0.0.1", std::uint8_t ttl = 57);

// The request with its type changed: an echo reply answering it.
TBytes WithType(TBytes request, std::uint8_t type);

// An error report of the given type and code whose second word is word (as
// on the wire), quoting the first quoted bytes of the request behind an IPv4
// header (IPv4) or behind a 40-byte IPv6 header (IPv6).
TBytes ReportV4(std::uint8_t type, std::uint8_t code, const TBytes& word, const TBytes& request, std::size_t quoted);
TBytes ReportV6(std::uint8_t type, std::uint8_t code, const TBytes& word, const TBytes& request, std::size_t quoted);

// An ICMP message of 8 header bytes: type, code, zero checksum, then
// identifier and sequence number low byte first, then the body.
TBytes Message(std::uint8_t type, std::uint8_t code, std::uint16_t sequence, const TBytes& body = {});

// RFC 1071 sum over big-endian words, the way a receiver checks a message.
std::uint16_t OnesComplementSum(const TBytes& bytes);

}  // namespace icmp::testing
