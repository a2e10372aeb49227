/*
 * Sends ICMP messages over a raw IPv4 socket and reads whole datagrams back, computing the RFC
 * 1071 checksum here. Send zeroes the checksum field, sums the message and writes the result
 * big-endian into bytes 2-3. Receive polls with a timeout and reads one datagram, which keeps its
 * IPv4 header in front, then records the sender's dotted address.
 */
#include "raw_icmp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

std::uint16_t InternetChecksum(const TPacket& bytes) {
    std::uint32_t sum = 0;
    // Bytes are taken as big-endian 16-bit words, and an odd last byte gets a zero low byte. For
    // example, {0x08,0x00,0x00,0x00} sums to 0x0800, and its complement is 0xF7FF.
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t high = bytes[i];
        const std::uint32_t low = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        sum += high << 8 | low;
    }
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

TPacket TReceivedIcmp::Message() const {
    const std::size_t header = HeaderLength();
    // HeaderLength is the IHL field times 4, so a first byte of 0x45 gives 20; 0 means the
    // datagram is empty.
    if (header == 0 || Bytes.size() < header) return {};
    return TPacket(Bytes.begin() + static_cast<std::ptrdiff_t>(header), Bytes.end());
}

TRawIcmpSocket::TRawIcmpSocket() : FHandle(socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP)) {
    if (FHandle < 0) throw SystemError("raw ICMP socket");
}

TRawIcmpSocket::~TRawIcmpSocket() { close(FHandle); }

void TRawIcmpSocket::Send(const std::string& to, TPacket message) {
    if (message.size() < 4) throw std::invalid_argument("an ICMP message has at least 4 bytes");
    // The checksum is computed with its own field set to zero.
    message[2] = message[3] = 0;
    const std::uint16_t checksum = InternetChecksum(message);
    message[2] = static_cast<std::uint8_t>(checksum >> 8);
    message[3] = static_cast<std::uint8_t>(checksum & 0xFF);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (inet_pton(AF_INET, to.c_str(), &address.sin_addr) != 1) throw std::invalid_argument("not an IPv4 address: " + to);
    if (sendto(FHandle, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
        throw SystemError("send to " + to);
}

std::optional<TReceivedIcmp> TRawIcmpSocket::Receive(std::chrono::milliseconds wait) {
    pollfd entry{FHandle, POLLIN, 0};
    const int ready = poll(&entry, 1, static_cast<int>(wait.count()));
    // EINTR: a signal cut the wait short; the caller's loop simply waits again.
    if (ready < 0 && errno != EINTR) throw SystemError("poll");
    if (ready <= 0) return std::nullopt;
    // 65535 bytes is the largest IPv4 datagram, so a single read always takes the whole datagram.
    TReceivedIcmp received{TPacket(65535), {}};
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = recvfrom(FHandle, received.Bytes.data(), received.Bytes.size(), 0,
                               reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0) throw SystemError("receive");
    received.Bytes.resize(static_cast<std::size_t>(n));
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    received.From = text;
    return received;
}

}  // namespace testsupport
