#include "netstack/receive_message.h"

#include "netstack/exceptions.h"
#include "netstack/kernel.h"

#include <cerrno>

namespace netstack {

int ReceiveMessage(int socket, msghdr& message) {
    for (;;) {
        const ssize_t received = Kernel().RecvMsg(socket, &message, 0);
        if (received >= 0) {
            // The kernel sets MSG_TRUNC when the datagram was longer than the
            // buffers given; the rest of it is already discarded.
            if ((message.msg_flags & MSG_TRUNC) != 0) throw ESocketError(EMSGSIZE);
            return static_cast<int>(received);
        }
        // EINTR: a signal arrived before any data was read; nothing is lost.
        if (errno != EINTR) throw ESocketError(errno);
    }
}

}  // namespace netstack
