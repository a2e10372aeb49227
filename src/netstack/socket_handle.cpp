#include "netstack/socket_handle.h"

#include "netstack/exceptions.h"
#include "netstack/kernel.h"
#include "netstack/receive_message.h"
#include "netstack/socket_address.h"
#include "netstack/wait_hook.h"
#include "rtl/clock.h"

#include <netinet/in.h>

#include <cerrno>

namespace netstack {

namespace {

enum class TPollResult { Ready, TimedOut, Interrupted };

TPollResult PollForInput(int socket, int timeoutMs) {
    pollfd entry{socket, POLLIN, 0};
    const int result = Kernel().Poll(&entry, 1, timeoutMs);
    if (result < 0) {
        // EINTR: a signal cut the wait short; the caller waits for the rest.
        if (errno == EINTR) return TPollResult::Interrupted;
        // ENOMEM: no kernel memory for the wait.
        throw ESocketError(errno);
    }
    if (result == 0) return TPollResult::TimedOut;
    // POLLNVAL: the descriptor is no longer an open file.
    if ((entry.revents & POLLNVAL) != 0) throw ESocketError(EBADF);
    // POLLIN, or POLLERR: a pending error that the read then reports.
    return TPollResult::Ready;
}

int RemainingMs(std::uint64_t start, int total) {
    const std::uint64_t elapsed = rtl::Clock().TickCount64() - start;
    const auto limit = static_cast<std::uint64_t>(total);
    return elapsed >= limit ? 0 : static_cast<int>(limit - elapsed);
}

}  // namespace

TSocketHandle::~TSocketHandle() { CloseSocket(); }

void TSocketHandle::SetIPVersion(TIPVersion value) {
    if (value == FIPVersion) return;
    if (HandleAllocated()) throw ECannotSetIPVersionWhenConnected();
    FIPVersion = value;
}

void TSocketHandle::AllocateSocket(int socketType, int protocol) {
    CloseSocket();
    const int handle = Kernel().Socket(AddressFamily(FIPVersion), socketType | SOCK_CLOEXEC, protocol);
    // EPERM / EACCES: no CAP_NET_RAW for a raw socket; EAFNOSUPPORT: IPv6 is
    // switched off in this kernel; EMFILE / ENFILE: out of descriptors.
    if (handle < 0) throw ESocketError(errno);
    FHandle = handle;
}

int TSocketHandle::OpenHandle() const {
    // EBADF: what the kernel itself says of a descriptor that is not open.
    if (!HandleAllocated()) throw ESocketError(EBADF);
    return FHandle;
}

void TSocketHandle::SetSockOpt(int level, int name, int value) {
    // ENOPROTOOPT / EINVAL: the option does not exist for this socket.
    if (Kernel().SetSockOpt(OpenHandle(), level, name, &value, sizeof value) != 0) throw ESocketError(errno);
}

void TSocketHandle::SetTTL(int value) {
    if (FIPVersion == TIPVersion::IPv6)
        SetSockOpt(IPPROTO_IPV6, IPV6_UNICAST_HOPS, value);
    else
        SetSockOpt(IPPROTO_IP, IP_TTL, value);
}

bool TSocketHandle::Readable(int msec) {
    const int handle = OpenHandle();
    const bool unlimited = msec < 0;
    const std::uint64_t start = rtl::Clock().TickCount64();
    for (;;) {
        const auto& hook = WaitHook();
        const int remaining = unlimited ? -1 : RemainingMs(start, msec);
        // With a hook a long wait is cut into slices, so that the hook runs
        // at least every WaitSliceMs; the time left is read from the clock
        // each round, so the slices never add up to more than was asked.
        const bool sliced = hook && (unlimited || remaining > WaitSliceMs);
        switch (PollForInput(handle, sliced ? WaitSliceMs : remaining)) {
            case TPollResult::Ready:
                return true;
            case TPollResult::TimedOut:
                if (!sliced) return false;
                hook();
                break;
            case TPollResult::Interrupted:
                break;
        }
    }
}

int TSocketHandle::RecvFrom(TBytes& buffer, std::string& ip, std::uint16_t& port, TIPVersion& ipVersion) {
    const int handle = OpenHandle();
    msghdr message{};
    TSender sender;
    const int received = ReceiveMessage(handle, buffer, sender, message);
    ip = sender.IP;
    port = sender.Port;
    ipVersion = sender.IPVersion;
    return received;
}

void TSocketHandle::SendTo(const std::string& ip, std::uint16_t port, const TBytes& buffer, TIPVersion ipVersion) {
    const int handle = OpenHandle();
    TSocketAddress destination;
    // EINVAL: the text is no address of the family the caller named.
    if (!destination.Parse(ip, port, ipVersion)) throw ESocketError(EINVAL);
    for (;;) {
        const ssize_t sent =
            Kernel().SendTo(handle, buffer.data(), buffer.size(), 0, destination.Data(), destination.Length());
        if (sent >= 0) {
            if (static_cast<std::size_t>(sent) != buffer.size()) throw ENotAllBytesSent();
            return;
        }
        // EMSGSIZE: larger than one datagram may be (or than the path MTU
        // with fragmentation forbidden).
        if (errno == EMSGSIZE) throw EPackageSizeTooBig();
        // EINTR: a signal came before anything was sent. Others, e.g.
        // ENETUNREACH / EHOSTUNREACH: no route to the address.
        if (errno != EINTR) throw ESocketError(errno);
    }
}

void TSocketHandle::CloseSocket() {
    if (!HandleAllocated()) return;
    // The descriptor is released by close even when it reports an error
    // (EINTR, EIO), so it must not be closed a second time.
    Kernel().Close(FHandle);
    FHandle = -1;
}

}  // namespace netstack
