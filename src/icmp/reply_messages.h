#pragma once

#include "icmp/reply_status_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace icmp {

// The outcome class of an ICMP (IPv4) type; none for a type the echo client
// rejects.
std::optional<TReplyStatusTypes> IPv4StatusType(std::uint8_t type);
// The text for an ICMP type and code; none for a pair without a text, which
// leaves the reply's earlier text in place. pointer is the first byte of the
// header's second word, the offset named by a parameter problem.
std::optional<std::string> IPv4Message(std::uint8_t type, std::uint8_t code, std::uint8_t pointer);

// The outcome class of an ICMPv6 type; every type has one.
TReplyStatusTypes IPv6StatusType(std::uint8_t type);
// The text for an ICMPv6 type and code. value is the header's second word in
// network order: the MTU of "packet too big", the pointer of a parameter
// problem.
std::optional<std::string> IPv6Message(std::uint8_t type, std::uint8_t code, std::uint32_t value);

}  // namespace icmp
