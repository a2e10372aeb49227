#pragma once

#include "netstack/types.h"

#include <cstddef>

namespace netstack {

// The IPv6 pseudo-header that the ICMPv6 checksum covers before the message
// (RFC 4443 section 2.3, layout of RFC 8200 section 8.1):
//
//   +--------+--------+--------+--------+
//   |                                   |  0
//   +          Source Address           +
//   |            (16 bytes)             |
//   +--------+--------+--------+--------+
//   |                                   | 16
//   +        Destination Address        +
//   |            (16 bytes)             |
//   +--------+--------+--------+--------+
//   |   Upper-Layer Packet Length       | 32  (network byte order)
//   +--------+--------+--------+--------+
//   |      zero                |Next Hdr| 36  (58 = ICMPv6)
//   +--------+--------+--------+--------+
TBytes Icmpv6PseudoHeader(const TBytes& source, const TBytes& destination, std::size_t messageLength);

}  // namespace netstack
