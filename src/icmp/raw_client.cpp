/*
 * Implements a raw-socket client whose socket is created on first use, taking its family, protocol
 * and TTL from the settings at that moment. Sending resolves the host for the socket's IP version
 * and hands one buffer to SendTo. Text is first turned into bytes with the given or default
 * encoding. Receiving waits for readability, reads one datagram and records its source in the
 * shared packet-info object, which PacketInfo exposes until the next receive.
 */
#include "icmp/raw_client.h"

#include "netstack/socket_stack.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace icmp {

using netstack::TBytes;
using netstack::TIPVersion;

namespace {
// The protocol number of the IPv4 raw socket unless SetProtocol changes it before the socket
// opens.
constexpr std::int32_t DefaultProtocol = 255;
constexpr std::int32_t DefaultTTL = 128;

// A null encoding falls back to the library default, so callers may omit it.
const netstack::ITextEncoding& EncodingOrDefault(const netstack::ITextEncoding* encoding) {
    return encoding != nullptr ? *encoding : netstack::DefaultTextEncoding();
}
}  // namespace

TRawBase::TRawBase()
    : FBinding(std::make_unique<netstack::TSocketHandle>()),
      FPort(0),
      FReceiveTimeout(0),
      FProtocol(DefaultProtocol),
      FProtocolIPv6(0),
      FTTL(DefaultTTL),
      FPkt(std::make_unique<netstack::TPacketInfo>()) {
    FBinding->SetIPVersion(TIPVersion::IPv4);
}

TRawBase::~TRawBase() = default;

void TRawBase::SetHost(const std::string& value) { FHost = value; }

netstack::TSocketHandle& TRawBase::Binding() {
    // The socket is opened once. Later changes to protocol, TTL or IP version do not reach an
    // already open socket.
    if (FBinding->HandleAllocated()) return *FBinding;
    if (FBinding->IPVersion() == TIPVersion::IPv6) {
        FBinding->AllocateSocket(SOCK_RAW, FProtocolIPv6);
        // RFC 3542: have every datagram carry its destination address and
        // interface, and the hop limit with which it arrived.
        FBinding->SetSockOpt(IPPROTO_IPV6, IPV6_RECVPKTINFO, 1);
        FBinding->SetSockOpt(IPPROTO_IPV6, IPV6_RECVHOPLIMIT, 1);
    } else {
        FBinding->AllocateSocket(SOCK_RAW, FProtocol);
    }
    FBinding->SetTTL(FTTL);
    return *FBinding;
}

std::int32_t TRawBase::ReceiveBuffer(TBytes& VBuffer, std::int32_t ATimeOut) {
    // A negative timeout means the stored default: -1 with ReceiveTimeout 500 waits 500.
    const std::int32_t wait = ATimeOut < 0 ? FReceiveTimeout : ATimeOut;
    // An empty buffer returns 0 at once, without opening a socket.
    if (VBuffer.empty()) return 0;
    netstack::TSocketHandle& binding = Binding();
    if (!binding.Readable(wait)) return 0;
    // For IPv6, ReceiveMsg fills the packet info itself. For IPv4 it is rebuilt below from what
    // RecvFrom reports.
    if (binding.IPVersion() == TIPVersion::IPv6)
        return netstack::TSocketStack::Instance().ReceiveMsg(binding.Handle(), VBuffer, *FPkt);

    std::string ip;
    std::uint16_t port = 0;
    TIPVersion family = TIPVersion::IPv4;
    const int received = binding.RecvFrom(VBuffer, ip, port, family);
    // Reset first, so no field from the previous datagram survives into this one.
    FPkt->Reset();
    FPkt->SetSourceIP(ip);
    FPkt->SetSourcePort(port);
    FPkt->SetSourceIPVersion(family);
    FPkt->SetDestIPVersion(family);
    return received;
}

void TRawBase::Send(const std::string& AData, const netstack::ITextEncoding* AByteEncoding) {
    Send(EncodingOrDefault(AByteEncoding).GetBytes(AData));
}

void TRawBase::Send(const TBytes& AData) { Send(FHost, FPort, AData); }

void TRawBase::Send(const std::string& AHost, std::uint16_t APort, const std::string& AData,
                    const netstack::ITextEncoding* AByteEncoding) {
    Send(AHost, APort, EncodingOrDefault(AByteEncoding).GetBytes(AData));
}

void TRawBase::Send(const std::string& AHost, std::uint16_t APort, const TBytes& ABuffer) {
    // Resolves through FBinding's version so the address family matches the socket. Binding() on
    // the next line opens the socket if needed.
    const std::string ip = netstack::TSocketStack::Instance().ResolveHost(AHost, FBinding->IPVersion());
    Binding().SendTo(ip, APort, ABuffer, FBinding->IPVersion());
}

TIPVersion TRawClient::IPVersion() const { return FBinding->IPVersion(); }

void TRawClient::SetIPVersion(TIPVersion value) { FBinding->SetIPVersion(value); }

}  // namespace icmp
