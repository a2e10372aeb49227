#pragma once

#include <sys/socket.h>

namespace netstack {

// Reads one datagram with recvmsg into the message's buffers. A signal
// during the read is retried; any other error raises ESocketError, and so
// does a datagram that did not fit (EMSGSIZE): it is never cut silently.
int ReceiveMessage(int socket, msghdr& message);

}  // namespace netstack
