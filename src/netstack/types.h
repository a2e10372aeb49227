#pragma once

#include <cstdint>
#include <vector>

namespace netstack {

// A message buffer: its length is the size of a datagram to send, or the
// capacity for one to receive.
using TBytes = std::vector<std::uint8_t>;

enum class TIPVersion { IPv4, IPv6 };

}  // namespace netstack
