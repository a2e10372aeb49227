#pragma once

#include "netstack/types.h"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace netstack {

int AddressFamily(TIPVersion ipVersion);
// Raises EIPVersionUnsupported for any family but AF_INET and AF_INET6.
TIPVersion IPVersionOfFamily(int family);

// A socket address built from an address text of one family.
class TSocketAddress {
public:
    TSocketAddress() = default;
    // False when ip is not a literal address of that family.
    bool Parse(const std::string& ip, std::uint16_t port, TIPVersion ipVersion);

    sockaddr* Data() { return reinterpret_cast<sockaddr*>(&FStorage); }
    const sockaddr* Data() const { return reinterpret_cast<const sockaddr*>(&FStorage); }
    socklen_t Length() const { return FLength; }
    // The raw address bytes: 4 for IPv4, 16 for IPv6.
    TBytes AddressBytes() const;

private:
    sockaddr_storage FStorage{};
    socklen_t FLength = 0;
};

bool IsAddressOf(const std::string& ip, TIPVersion ipVersion);

// IPv4 dotted decimal, IPv6 as inet_ntop writes it; the port in host order.
std::string AddressText(const sockaddr& address);
std::uint16_t AddressPort(const sockaddr& address);

}  // namespace netstack
