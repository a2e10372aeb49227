#pragma once

#include "netstack/packet_info.h"
#include "netstack/types.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct sockaddr;

namespace netstack {

// The process-wide services under every socket: name resolution, reading
// datagrams with their control data, checksums and byte order.
class TSocketStack {
public:
    static TSocketStack& Instance();

    // The address text of a host for one family: "LOCALHOST" in any case is
    // the loopback address, a literal of that family comes back unchanged,
    // any other name is looked up (EResolveError when it cannot be).
    std::string ResolveHost(const std::string& host, TIPVersion ipVersion);

    // Reads one datagram with its control data and fills pkt from the sender
    // and the packet information (IPv6: destination, interface, hop limit).
    // pkt is untouched when the read fails.
    int ReceiveMsg(int socket, TBytes& buffer, TPacketInfo& pkt);

    // RFC 1071 one's-complement sum over words read low byte first, an odd
    // last byte padded with zero; stored low byte first it is the checksum
    // as it belongs on the wire.
    std::uint16_t CalcCheckSum(const TBytes& data);
    // Writes the ICMP (IPv4) or ICMPv6 (RFC 4443 pseudo-header) checksum of
    // buffer at offset, low byte first.
    void WriteChecksum(int socket, TBytes& buffer, std::size_t offset, const std::string& ip, std::uint16_t port,
                       TIPVersion ipVersion);

    std::uint64_t GetTickCount64();
    std::uint32_t CurrentProcessId();

    std::uint16_t NetworkToHost(std::uint16_t value);
    std::uint32_t NetworkToHost(std::uint32_t value);
    std::uint16_t HostToNetwork(std::uint16_t value);
    std::uint32_t HostToNetwork(std::uint32_t value);

    // IPv4 in dotted decimal, IPv6 as inet_ntop writes it.
    std::string AddressToText(const sockaddr& address);

private:
    TSocketStack() = default;
};

}  // namespace netstack
