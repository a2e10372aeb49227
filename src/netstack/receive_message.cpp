#include "netstack/receive_message.h"

#include "netstack/exceptions.h"
#include "netstack/kernel.h"
#include "netstack/socket_address.h"

#include <sys/uio.h>

#include <cerrno>

namespace netstack {

int ReceiveMessage(int socket, TBytes& buffer, TSender& sender, msghdr& message) {
    sockaddr_storage source{};
    iovec data{buffer.data(), buffer.size()};
    message.msg_name = &source;
    message.msg_namelen = sizeof source;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    for (;;) {
        const ssize_t received = Kernel().RecvMsg(socket, &message, 0);
        if (received >= 0) {
            // Only the control data stays readable after the return.
            message.msg_name = nullptr;
            message.msg_iov = nullptr;
            // The kernel sets MSG_TRUNC when the datagram was longer than the
            // buffers given; the rest of it is already discarded.
            if ((message.msg_flags & MSG_TRUNC) != 0) throw ESocketError(EMSGSIZE);
            const auto& address = reinterpret_cast<const sockaddr&>(source);
            sender = TSender{AddressText(address), AddressPort(address), IPVersionOfFamily(address.sa_family)};
            return static_cast<int>(received);
        }
        // EINTR: a signal arrived before any data was read; nothing is lost.
        if (errno != EINTR) throw ESocketError(errno);
    }
}

}  // namespace netstack
