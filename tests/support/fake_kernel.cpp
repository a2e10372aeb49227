/*
 * Implements the fake kernel that tests install in place of the real system calls. Sockets are
 * numbers from a counter, each call is recorded, and most calls can be made to fail with a chosen
 * errno. Incoming datagrams wait in a queue sorted by arrival tick. Poll advances the manual clock
 * to the next arrival or to its timeout instead of blocking, and RecvMsg hands out the front
 * datagram with its source address and IPv6 control data. GetAddrInfo answers from the hosts given
 * to AddHost, allocating a result list that FreeAddrInfo releases.
 */
#include "fake_kernel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

// Fills a socket address from an address text of either family.
socklen_t ToSockAddr(const std::string& ip, sockaddr_storage& storage) {
    // Clears the whole storage first, so every byte past the copied address is zero.
    storage = {};
    sockaddr_in6 address6{};
    // IPv6 is tried first; a text that parses as neither family throws, since it can only come
    // from a test's own data.
    if (inet_pton(AF_INET6, ip.c_str(), &address6.sin6_addr) == 1) {
        address6.sin6_family = AF_INET6;
        std::memcpy(&storage, &address6, sizeof address6);
        return sizeof address6;
    }
    sockaddr_in address4{};
    if (inet_pton(AF_INET, ip.c_str(), &address4.sin_addr) == 1) {
        address4.sin_family = AF_INET;
        std::memcpy(&storage, &address4, sizeof address4);
        return sizeof address4;
    }
    throw std::invalid_argument("fake kernel: not an address: " + ip);
}

// Writes the port, converted to host order, through the reference; any family other than AF_INET6
// is read as IPv4.
std::string FromSockAddr(const sockaddr* address, std::uint16_t& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET6) {
        const auto* address6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &address6->sin6_addr, text, sizeof text);
        port = ntohs(address6->sin6_port);
    } else {
        const auto* address4 = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &address4->sin_addr, text, sizeof text);
        port = ntohs(address4->sin_port);
    }
    return text;
}

// Appends one IPPROTO_IPV6 control message holding value at offset used and returns where its data
// lies. When the entry does not fit in the reader's control buffer, it sets MSG_CTRUNC, appends
// nothing and returns null.
template <typename T>
unsigned char* AppendControl(msghdr& message, std::size_t& used, int type, const T& value) {
    if (used + CMSG_SPACE(sizeof(T)) > message.msg_controllen) {
        message.msg_flags |= MSG_CTRUNC;
        return nullptr;
    }
    auto* entry = reinterpret_cast<cmsghdr*>(static_cast<unsigned char*>(message.msg_control) + used);
    entry->cmsg_level = IPPROTO_IPV6;
    entry->cmsg_type = type;
    entry->cmsg_len = CMSG_LEN(sizeof(T));
    std::memcpy(CMSG_DATA(entry), &value, sizeof(T));
    // CMSG_SPACE includes the padding to the next entry, so used stays aligned for the next
    // append.
    used += CMSG_SPACE(sizeof(T));
    return CMSG_DATA(entry);
}

}  // namespace

TFakeKernel::TFakeKernel(TManualClock& clock) : FClock(clock) { netstack::SetKernel(this); }

TFakeKernel::~TFakeKernel() { netstack::SetKernel(nullptr); }

void TFakeKernel::QueueDatagram(TFakeDatagram datagram) {
    // upper_bound places the new datagram after any already queued for the same tick, so datagrams
    // with equal arrival keep the order they were queued in.
    const auto later =
        std::upper_bound(FQueue.begin(), FQueue.end(), datagram.ArrivesAt,
                         [](std::uint64_t at, const TFakeDatagram& queued) { return at < queued.ArrivesAt; });
    FQueue.insert(later, std::move(datagram));
}

// A name may be added several times; a look-up returns all its addresses in the order they were
// added.
void TFakeKernel::AddHost(const std::string& name, const std::string& address) { FHosts.emplace(name, address); }

void TFakeKernel::SetLocalAddress(const std::string& ipv4, const std::string& ipv6) {
    FLocalIPv4 = ipv4;
    FLocalIPv6 = ipv6;
}

bool TFakeKernel::DatagramDue() const { return !FQueue.empty() && FQueue.front().ArrivesAt <= FClock.TickCount64(); }

// The queue is sorted, so dropping from the front stops at the first later datagram. Only arrivals
// before now go, or also those exactly at now when includingNow is set.
void TFakeKernel::DropArrived(bool includingNow) {
    const std::uint64_t now = FClock.TickCount64();
    while (!FQueue.empty() && (FQueue.front().ArrivesAt < now || (includingNow && FQueue.front().ArrivesAt == now)))
        FQueue.pop_front();
}

int TFakeKernel::Socket(int domain, int type, int protocol) {
    if (FSocketError != 0) {
        errno = FSocketError;
        return -1;
    }
    // SOCK_CLOEXEC and SOCK_NONBLOCK are split off so the rest compares with SOCK_RAW and is
    // recorded without them.
    const int flags = type & (SOCK_CLOEXEC | SOCK_NONBLOCK);
    const bool raw = (type & ~flags) == SOCK_RAW;
    // What arrived while no raw socket was open reached no one.
    if (raw && std::none_of(FOpen.begin(), FOpen.end(), [this](int fd) { return FDomainOf[fd] != 0; }))
        DropArrived(false);
    // Descriptors start at 100 and are never reused, so a test can tell sockets apart even after
    // some are closed.
    const int fd = FNextFd++;
    FOpen.insert(fd);
    // FDomainOf marks raw sockets with their domain and others with 0. Entries stay after close,
    // but the check on opening looks only at descriptors still in FOpen.
    FDomainOf[fd] = raw ? domain : 0;
    FSockets.push_back({fd, domain, type & ~flags, flags, protocol});
    return fd;
}

int TFakeKernel::Close(int fd) {
    // Closing an unknown or already closed descriptor fails with EBADF and is not recorded in
    // FClosed.
    if (FOpen.erase(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    FClosed.push_back(fd);
    // A raw socket takes what had arrived on it along when it closes.
    if (FDomainOf[fd] != 0) DropArrived(true);
    return 0;
}

int TFakeKernel::SetSockOpt(int fd, int level, int name, const void* value, socklen_t length) {
    if (FOpen.count(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    if (FSetSockOptError != 0) {
        errno = FSetSockOptError;
        return -1;
    }
    // Only an int-sized option value is recorded; a value of any other length is recorded as 0.
    int number = 0;
    if (length == sizeof number) std::memcpy(&number, value, sizeof number);
    FSockOpts.push_back({fd, level, name, number});
    return 0;
}

// The address is ignored: connect only checks the descriptor and the failure set with FailConnect.
int TFakeKernel::Connect(int fd, const sockaddr* /*address*/, socklen_t /*length*/) {
    if (FOpen.count(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    if (FConnectError != 0) {
        errno = FConnectError;
        return -1;
    }
    return 0;
}

int TFakeKernel::GetSockName(int fd, sockaddr* address, socklen_t* length) {
    if (FOpen.count(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    // An open descriptor came from Socket, which also added it to FSockets, so the search always
    // finds it.
    const auto socket =
        std::find_if(FSockets.begin(), FSockets.end(), [fd](const TFakeSocket& s) { return s.Fd == fd; });
    sockaddr_storage storage{};
    // Reports FLocalIPv6 for an AF_INET6 socket and FLocalIPv4 otherwise, whatever the socket was
    // connected to.
    const socklen_t size = ToSockAddr(socket->Domain == AF_INET6 ? FLocalIPv6 : FLocalIPv4, storage);
    // Copies no more than the caller's buffer holds but reports the full size, as getsockname
    // does, so a short buffer shows up as a larger length.
    std::memcpy(address, &storage, std::min(size, *length));
    *length = size;
    return 0;
}

int TFakeKernel::Poll(pollfd* fds, nfds_t count, int timeoutMs) {
    // The timeout is recorded before any set failure, so PollTimeouts also lists polls that
    // failed.
    FPollTimeouts.push_back(timeoutMs);
    if (FPollError != 0) {
        errno = FPollError;
        return -1;
    }
    for (nfds_t i = 0; i < count; ++i) {
        // A descriptor that is not open gets POLLNVAL and poll returns 1 at once; the descriptors
        // before it are left with revents 0.
        fds[i].revents = FOpen.count(fds[i].fd) != 0 ? 0 : POLLNVAL;
        if (fds[i].revents != 0) return 1;
    }
    const std::uint64_t now = FClock.TickCount64();
    // Readiness comes from the queue alone, not from which socket a datagram is for, so a due
    // datagram makes every polled descriptor readable.
    const bool ready = [&] {
        if (DatagramDue()) return true;
        if (timeoutMs == 0) return false;
        // A negative timeout means waiting without limit, so the clock jumps straight to the first
        // arrival; with an empty queue that wait could never end, so it throws.
        if (timeoutMs < 0) {
            if (FQueue.empty()) throw std::logic_error("fake kernel: a wait without limit with nothing queued");
            FClock.Advance(static_cast<std::int64_t>(FQueue.front().ArrivesAt - now));
            return true;
        }
        // Example: now 1000 and timeout 500. With the next arrival at 1200, the clock moves 200 to
        // 1200 and poll reports ready; with it at 1600, the clock moves the full 500 and poll
        // returns 0.
        const std::uint64_t deadline = now + static_cast<std::uint64_t>(timeoutMs);
        if (!FQueue.empty() && FQueue.front().ArrivesAt <= deadline) {
            FClock.Advance(static_cast<std::int64_t>(FQueue.front().ArrivesAt - now));
            return true;
        }
        FClock.Advance(timeoutMs);
        return false;
    }();
    if (!ready) return 0;
    // Each descriptor reports POLLIN only if it asked for it.
    for (nfds_t i = 0; i < count; ++i) fds[i].revents = static_cast<short>(fds[i].events & POLLIN);
    return 1;
}

ssize_t TFakeKernel::SendTo(int fd, const void* data, size_t length, int /*flags*/, const sockaddr* to,
                            socklen_t /*toLength*/) {
    if (FOpen.count(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    if (FSendToError != 0) {
        errno = FSendToError;
        return -1;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Records a copy of the bytes, the destination family and the current tick; DestIP and
    // DestPort are filled from the address on the next line.
    TFakeSend send{fd, netstack::TBytes(bytes, bytes + length), {}, 0, to->sa_family, FClock.TickCount64()};
    send.DestIP = FromSockAddr(to, send.DestPort);
    FSends.push_back(send);
    // The responder runs after the send is recorded, so it finds it in Sends and may queue replies
    // that a later Poll delivers.
    if (FResponder) FResponder(FSends.back());
    // With ShortSendTo set, reports that count whatever length was passed; at -1 it reports the
    // whole length.
    return FShortSend >= 0 ? FShortSend : static_cast<ssize_t>(length);
}

ssize_t TFakeKernel::RecvMsg(int fd, msghdr* message, int /*flags*/) {
    if (FOpen.count(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    if (FRecvMsgError != 0) {
        errno = FRecvMsgError;
        return -1;
    }
    if (!DatagramDue()) {
        // A blocking socket would hang here; no test means that.
        throw std::logic_error("fake kernel: recvmsg with nothing due");
    }
    // Copies the datagram before popping it, since pop_front destroys the front element.
    const TFakeDatagram datagram = FQueue.front();
    FQueue.pop_front();

    message->msg_flags = 0;
    std::size_t copied = 0;
    // Fills the iovecs in order until either the buffers or the bytes run out: a 100-byte datagram
    // in two 64-byte buffers fills 64, then 36.
    for (std::size_t i = 0; i < message->msg_iovlen && copied < datagram.Bytes.size(); ++i) {
        const std::size_t part = std::min(message->msg_iov[i].iov_len, datagram.Bytes.size() - copied);
        std::memcpy(message->msg_iov[i].iov_base, datagram.Bytes.data() + copied, part);
        copied += part;
    }
    // A datagram longer than all the buffers is cut and flagged MSG_TRUNC, and the return value
    // counts only the bytes copied.
    if (copied < datagram.Bytes.size()) message->msg_flags |= MSG_TRUNC;

    if (message->msg_name != nullptr) {
        sockaddr_storage source{};
        const socklen_t size = ToSockAddr(datagram.SourceIP, source);
        // As with getsockname, the name is cut to the caller's length, but msg_namelen reports the
        // full size.
        std::memcpy(message->msg_name, &source, std::min(size, message->msg_namelen));
        message->msg_namelen = size;
    }
    std::size_t controlUsed = 0;
    if (message->msg_control != nullptr) {
        // Control data is written only when the reader supplied a buffer, and each entry only when
        // the datagram carries it.
        if (!datagram.DestIP.empty()) {
            in6_pktinfo info{};
            inet_pton(AF_INET6, datagram.DestIP.c_str(), &info.ipi6_addr);
            info.ipi6_ifindex = datagram.DestIF;
            AppendControl(*message, controlUsed, IPV6_PKTINFO, info);
        }
        if (datagram.HopLimit >= 0) AppendControl(*message, controlUsed, IPV6_HOPLIMIT, datagram.HopLimit);
    }
    // Set to the bytes actually used, which is 0 when there is no control buffer or nothing was
    // written.
    message->msg_controllen = controlUsed;
    return static_cast<ssize_t>(copied);
}

int TFakeKernel::GetAddrInfo(const char* node, const char* /*service*/, const addrinfo* hints, addrinfo** result) {
    if (FBeforeLookUp) FBeforeLookUp();
    FLookUps.emplace_back(node != nullptr ? node : "");
    // Without hints, addresses of every family are accepted.
    const int family = hints != nullptr ? hints->ai_family : AF_UNSPEC;
    addrinfo* head = nullptr;
    addrinfo** tail = &head;
    // A null node is looked up as the empty name, matching the name recorded in FLookUps.
    const auto [first, last] = FHosts.equal_range(node != nullptr ? node : "");
    for (auto entry = first; entry != last; ++entry) {
        auto* storage = new sockaddr_storage{};
        const socklen_t size = ToSockAddr(entry->second, *storage);
        // An address of another family than the hint asks for is skipped, and its storage is freed
        // at once.
        if (family != AF_UNSPEC && storage->ss_family != family) {
            delete storage;
            continue;
        }
        auto* info = new addrinfo{};
        info->ai_family = storage->ss_family;
        info->ai_socktype = hints != nullptr ? hints->ai_socktype : 0;
        info->ai_addr = reinterpret_cast<sockaddr*>(storage);
        info->ai_addrlen = size;
        *tail = info;
        tail = &info->ai_next;
    }
    // With no address of the wanted family, it returns EAI_NONAME and leaves result unset, so the
    // caller has no list to free.
    if (head == nullptr) return EAI_NONAME;
    *result = head;
    return 0;
}

void TFakeKernel::FreeAddrInfo(addrinfo* result) {
    while (result != nullptr) {
        addrinfo* next = result->ai_next;
        // Each entry's address was allocated as a sockaddr_storage in GetAddrInfo, so it is
        // deleted as that type.
        delete reinterpret_cast<sockaddr_storage*>(result->ai_addr);
        delete result;
        result = next;
    }
}

}  // namespace testsupport
