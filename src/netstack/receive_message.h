#pragma once

#include "netstack/types.h"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace netstack {

// Where a received datagram came from.
struct TSender {
    std::string IP;
    std::uint16_t Port = 0;
    TIPVersion IPVersion = TIPVersion::IPv4;
};

// Reads one datagram with recvmsg into buffer (which keeps its length) and
// tells who sent it. Room for control data, when the caller set msg_control,
// is filled and left in message for the caller to read. A signal during the
// read is retried; any other error raises ESocketError, and so does a
// datagram that did not fit (EMSGSIZE): it is never cut silently.
int ReceiveMessage(int socket, TBytes& buffer, TSender& sender, msghdr& message);

}  // namespace netstack
