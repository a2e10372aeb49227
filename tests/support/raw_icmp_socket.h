#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using TPacket = std::vector<std::uint8_t>;

// RFC 1071 one's-complement sum over the bytes, as ICMP carries it.
std::uint16_t InternetChecksum(const TPacket& bytes);

// One datagram read from a raw IPv4 ICMP socket: the IPv4 header and the ICMP
// message behind it, with the sender's address.
struct TReceivedIcmp {
    TPacket Bytes;
    std::string From;

    std::size_t HeaderLength() const { return Bytes.empty() ? 0 : (Bytes[0] & 15u) * 4; }
    // The ICMP message alone; empty when the datagram is shorter than its IPv4 header.
    TPacket Message() const;
};

// A raw IPv4 ICMP socket of the test's own, independent of the socket layer
// under test, so that a fault injected there cannot reach the test's peers.
// It belongs to the network namespace of the thread that opens it.
class TRawIcmpSocket {
public:
    TRawIcmpSocket();
    ~TRawIcmpSocket();
    TRawIcmpSocket(const TRawIcmpSocket&) = delete;
    TRawIcmpSocket& operator=(const TRawIcmpSocket&) = delete;

    // Fills in the checksum (bytes 2-3 of the message) and sends the message
    // to the address; the kernel puts the IPv4 header in front.
    void Send(const std::string& to, TPacket message);
    // The next datagram, waiting at most `wait`; nothing when none came.
    std::optional<TReceivedIcmp> Receive(std::chrono::milliseconds wait);

private:
    int FHandle;
};

}  // namespace testsupport
