/*
 * Converts between TIPVersion, address families, address texts and socket address structures.
 * TSocketAddress parses a literal address of one family into storage big enough for either family.
 * It records the size of the structure actually used and hands out that storage for socket calls,
 * or the raw address bytes. The free functions read the text and port back out of an IPv4 or IPv6
 * sockaddr and raise EIPVersionUnsupported for any other family.
 */
#include "netstack/socket_address.h"

#include "netstack/exceptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace netstack {

// Any value other than IPv6 maps to AF_INET.
int AddressFamily(TIPVersion ipVersion) { return ipVersion == TIPVersion::IPv6 ? AF_INET6 : AF_INET; }

TIPVersion IPVersionOfFamily(int family) {
    switch (family) {
        case AF_INET:
            return TIPVersion::IPv4;
        case AF_INET6:
            return TIPVersion::IPv6;
        default:
            throw EIPVersionUnsupported();
    }
}

bool TSocketAddress::Parse(const std::string& ip, std::uint16_t port, TIPVersion ipVersion) {
    // Clearing the storage first means a failed parse leaves zeroed storage rather than part of an
    // earlier address.
    FStorage = {};
    if (ipVersion == TIPVersion::IPv6) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        // The port is stored in network byte order, so port 80 becomes the bytes 00 50.
        address.sin6_port = htons(port);
        // inet_pton returns 1 only for a complete literal address of that family; host names and
        // the other family's text fail here.
        if (inet_pton(AF_INET6, ip.c_str(), &address.sin6_addr) != 1) return false;
        std::memcpy(&FStorage, &address, sizeof address);
        FLength = sizeof address;
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        if (inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) return false;
        std::memcpy(&FStorage, &address, sizeof address);
        FLength = sizeof address;
    }
    return true;
}

TBytes TSocketAddress::AddressBytes() const {
    // Storage that was never parsed has family 0 and falls through to the 4-byte branch.
    if (FStorage.ss_family == AF_INET6) {
        const auto* address = reinterpret_cast<const sockaddr_in6*>(&FStorage);
        const auto* bytes = address->sin6_addr.s6_addr;
        return TBytes(bytes, bytes + 16);
    }
    const auto* address = reinterpret_cast<const sockaddr_in*>(&FStorage);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&address->sin_addr.s_addr);
    return TBytes(bytes, bytes + 4);
}

bool IsAddressOf(const std::string& ip, TIPVersion ipVersion) {
    TSocketAddress address;
    // The port plays no part here; only whether the text parses matters.
    return address.Parse(ip, 0, ipVersion);
}

std::string AddressText(const sockaddr& address) {
    // INET6_ADDRSTRLEN fits the longest text of either family. The buffer is zero-filled, so the
    // result is empty if inet_ntop writes nothing.
    char text[INET6_ADDRSTRLEN] = {};
    if (address.sa_family == AF_INET6) {
        const auto& address6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &address6.sin6_addr, text, sizeof text);
    } else if (address.sa_family == AF_INET) {
        const auto& address4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &address4.sin_addr, text, sizeof text);
    } else {
        throw EIPVersionUnsupported();
    }
    return text;
}

std::uint16_t AddressPort(const sockaddr& address) {
    if (address.sa_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    if (address.sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    throw EIPVersionUnsupported();
}

}  // namespace netstack
