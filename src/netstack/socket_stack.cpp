/*
 * Serves the ICMP side with host resolution, datagram reception with IPv6 packet details, and the
 * Internet checksum. ResolveHost tries the localhost name first, then a literal address, then a
 * resolver look-up run through CallServingWaitHook so the wait hook keeps running. ReceiveMsg
 * reads one datagram with room for control data and turns the sender and any IPV6_PKTINFO or
 * IPV6_HOPLIMIT entries into a TPacketInfo. WriteChecksum zeroes the checksum field and sums the
 * message, with a pseudo-header for IPv6, then stores the result. The other methods wrap the
 * clock, the process id and the byte-order functions.
 */
#include "netstack/socket_stack.h"

#include "netstack/exceptions.h"
#include "netstack/hooked_call.h"
#include "netstack/icmpv6_pseudo_header.h"
#include "netstack/kernel.h"
#include "netstack/receive_message.h"
#include "netstack/socket_address.h"
#include "netstack/socket_handle.h"
#include "rtl/clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace netstack {

namespace {

std::string UpperCase(std::string text) {
    // Each char is cast through unsigned char, because toupper on a negative char is undefined.
    // This way "LocalHost" still matches "LOCALHOST".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string LookUp(const std::string& host, TIPVersion ipVersion) {
    addrinfo hints{};
    hints.ai_family = AddressFamily(ipVersion);
    // Asking for datagram sockets alone means each address comes back once rather than once per
    // socket type.
    hints.ai_socktype = SOCK_DGRAM;
    struct TLookUp {
        int Result;
        int Error;
        addrinfo* Found;
    };
    // errno is read inside the lambda, right after the call and on the thread that ran it. errno
    // is per thread, so reading it later on the caller's thread would give the wrong value.
    const TLookUp lookUp = CallServingWaitHook([&] {
        addrinfo* found = nullptr;
        const int result = Kernel().GetAddrInfo(host.c_str(), nullptr, &hints, &found);
        return TLookUp{result, errno, found};
    });
    // EAI_SYSTEM: the resolver itself failed; the reason is in errno.
    if (lookUp.Result != 0)
        throw EResolveError(host, lookUp.Result == EAI_SYSTEM ? std::strerror(lookUp.Error) : gai_strerror(lookUp.Result));
    addrinfo* const found = lookUp.Found;
    // Frees the list through the same kernel that produced it, on every way out of the function,
    // including the throw below.
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found,
                                                               [](addrinfo* list) { Kernel().FreeAddrInfo(list); });
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        // The first entry of the asked family wins. The family check still holds if a returned
        // list mixes families.
        if (entry->ai_family == hints.ai_family && entry->ai_addr != nullptr) return AddressText(*entry->ai_addr);
    }
    throw EResolveError(host, "no address of the requested family");
}

// The local address from which the kernel would send to the destination.
// Connecting a UDP socket makes the kernel choose it without sending anything.
TBytes SourceAddressFor(const TSocketAddress& destination) {
    TSocketHandle probe;
    // The socket is forced to IPv6, since only the IPv6 checksum needs a source address.
    probe.SetIPVersion(TIPVersion::IPv6);
    probe.AllocateSocket(SOCK_DGRAM, IPPROTO_UDP);
    // ENETUNREACH / EHOSTUNREACH: no route to the destination; the send
    // would fail the same way.
    if (Kernel().Connect(probe.Handle(), destination.Data(), destination.Length()) != 0) throw ESocketError(errno);
    sockaddr_in6 local{};
    socklen_t length = sizeof local;
    // ENOBUFS: out of kernel memory.
    if (Kernel().GetSockName(probe.Handle(), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        throw ESocketError(errno);
    // Stops a name of another family from being read as an IPv6 address.
    if (local.sin6_family != AF_INET6) throw EIPVersionUnsupported();
    return TBytes(local.sin6_addr.s6_addr, local.sin6_addr.s6_addr + 16);
}

void FillFromControlData(msghdr& message, TPacketInfo& pkt) {
    // Walks every control entry. Entries of other levels are skipped, and an entry too short for
    // its type is ignored rather than read past its end.
    for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry != nullptr; entry = CMSG_NXTHDR(&message, entry)) {
        if (entry->cmsg_level != IPPROTO_IPV6) continue;
        if (entry->cmsg_type == IPV6_PKTINFO && entry->cmsg_len >= CMSG_LEN(sizeof(in6_pktinfo))) {
            in6_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(entry), sizeof info);
            sockaddr_in6 destination{};
            destination.sin6_family = AF_INET6;
            destination.sin6_addr = info.ipi6_addr;
            pkt.SetDestIP(AddressText(reinterpret_cast<const sockaddr&>(destination)));
            pkt.SetDestIF(info.ipi6_ifindex);
            pkt.SetDestIPVersion(TIPVersion::IPv6);
        } else if (entry->cmsg_type == IPV6_HOPLIMIT && entry->cmsg_len >= CMSG_LEN(sizeof(int))) {
            int hopLimit = 0;
            std::memcpy(&hopLimit, CMSG_DATA(entry), sizeof hopLimit);
            // The hop limit arrives as an int and is cut to its low 8 bits.
            pkt.SetTTL(static_cast<std::uint8_t>(hopLimit));
        }
    }
}

}  // namespace

TSocketStack& TSocketStack::Instance() {
    // A function-local static, built on first use and shared by every caller.
    static TSocketStack stack;
    return stack;
}

std::string TSocketStack::ResolveHost(const std::string& host, TIPVersion ipVersion) {
    // Any spelling of localhost maps to the loopback address of the asked family, with no look-up.
    if (UpperCase(host) == "LOCALHOST") return ipVersion == TIPVersion::IPv6 ? "::1" : "127.0.0.1";
    // A literal of the asked family is returned as given; an IPv4 text asked for as IPv6 goes on
    // to the resolver.
    if (IsAddressOf(host, ipVersion)) return host;
    return LookUp(host, ipVersion);
}

int TSocketStack::ReceiveMsg(int socket, TBytes& buffer, TPacketInfo& pkt) {
    // Room for IPV6_PKTINFO and IPV6_HOPLIMIT with plenty to spare.
    alignas(cmsghdr) unsigned char control[256];
    msghdr message{};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    TSender sender;
    const int received = ReceiveMessage(socket, buffer, sender, message);

    // The packet info is built fresh, so nothing from the caller's earlier packet survives. The
    // destination fields keep their defaults when no IPv6 control data arrived.
    TPacketInfo info;
    info.SetSourceIP(sender.IP);
    info.SetSourcePort(sender.Port);
    info.SetSourceIPVersion(sender.IPVersion);
    FillFromControlData(message, info);
    // pkt is assigned only at the end, so it is left untouched when ReceiveMessage throws.
    pkt = info;
    return received;
}

std::uint16_t TSocketStack::CalcCheckSum(const TBytes& data) {
    std::uint32_t sum = 0;
    const std::size_t pairs = data.size() / 2;
    // Bytes pair low first, so 45 00 adds 0x0045. Storing the result low byte first puts it back
    // in wire order.
    for (std::size_t i = 0; i < pairs; ++i) sum += static_cast<std::uint32_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // An odd last byte is added as the low half of a pair whose high byte is zero.
    if (data.size() % 2 != 0) sum += data.back();
    // Two folds suffice: after the first the sum is at most 0x1FFFE.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

void TSocketStack::WriteChecksum(int /*socket*/, TBytes& buffer, std::size_t offset, const std::string& ip,
                                 std::uint16_t port, TIPVersion ipVersion) {
    // The buffer needs two bytes from offset onward: a 10-byte buffer accepts offsets 0 to 8 and
    // refuses 9. The first test keeps the subtraction from wrapping.
    if (offset > buffer.size() || buffer.size() - offset < 2)
        throw std::out_of_range("checksum offset beyond the message");
    // The sum is taken with the field itself zero, so writing it twice gives the same bytes.
    buffer[offset] = 0;
    buffer[offset + 1] = 0;
    std::uint16_t checksum = 0;
    if (ipVersion == TIPVersion::IPv6) {
        // The route does not depend on the port, but UDP cannot connect to port 0.
        constexpr std::uint16_t discardPort = 9;
        TSocketAddress destination;
        // EINVAL: the text is no IPv6 address.
        if (!destination.Parse(ip, port != 0 ? port : discardPort, TIPVersion::IPv6)) throw ESocketError(EINVAL);
        // The length covers the whole buffer, ICMPv6 header included. The source address is the
        // one the kernel would pick for this destination.
        TBytes covered = Icmpv6PseudoHeader(SourceAddressFor(destination), destination.AddressBytes(), buffer.size());
        covered.insert(covered.end(), buffer.begin(), buffer.end());
        checksum = CalcCheckSum(covered);
    } else {
        // IPv4 ICMP sums only the message itself, with no pseudo-header.
        checksum = CalcCheckSum(buffer);
    }
    // Written low byte first, matching the byte pairing in CalcCheckSum.
    buffer[offset] = static_cast<std::uint8_t>(checksum & 0xFF);
    buffer[offset + 1] = static_cast<std::uint8_t>(checksum >> 8);
}

std::uint64_t TSocketStack::GetTickCount64() { return rtl::Clock().TickCount64(); }

std::uint32_t TSocketStack::CurrentProcessId() { return static_cast<std::uint32_t>(Kernel().GetPid()); }

// These return the value unchanged on big-endian hosts and swap its bytes on little-endian ones.
std::uint16_t TSocketStack::NetworkToHost(std::uint16_t value) { return ntohs(value); }
std::uint32_t TSocketStack::NetworkToHost(std::uint32_t value) { return ntohl(value); }
std::uint16_t TSocketStack::HostToNetwork(std::uint16_t value) { return htons(value); }
std::uint32_t TSocketStack::HostToNetwork(std::uint32_t value) { return htonl(value); }

// Raises EIPVersionUnsupported for the same families that AddressText refuses.
std::string TSocketStack::AddressToText(const sockaddr& address) { return AddressText(address); }

}  // namespace netstack
