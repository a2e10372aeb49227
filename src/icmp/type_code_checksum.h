#pragma once

#include "netstack/types.h"

#include <cstdint>
#include <span>

namespace icmp {

// The first word of both the ICMP and the ICMPv6 header: one byte of type,
// one of code, then the 16-bit checksum. Both move the index by 4.
void ReadTypeCodeChecksum(std::span<const std::uint8_t> bytes, std::uint32_t& index, std::uint8_t& type,
                          std::uint8_t& code, std::uint16_t& checksum);
void WriteTypeCodeChecksum(netstack::TBytes& bytes, std::uint32_t& index, std::uint8_t type, std::uint8_t code,
                           std::uint16_t checksum);

}  // namespace icmp
