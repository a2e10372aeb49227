/*
 * Records where one received datagram came from and where it was addressed to, plus its hop count.
 * The fields are plain get/set pairs, with no checks between them and no link from one field to
 * another.
 */
#pragma once

#include "netstack/types.h"

#include <cstdint>
#include <string>

namespace netstack {

// Where one received datagram came from and where it was addressed to.
class TPacketInfo {
public:
    const std::string& SourceIP() const { return FSourceIP; }
    void SetSourceIP(const std::string& value) { FSourceIP = value; }
    // The port is in host byte order, as AddressPort returns it.
    std::uint16_t SourcePort() const { return FSourcePort; }
    void SetSourcePort(std::uint16_t value) { FSourcePort = value; }
    std::uint32_t SourceIF() const { return FSourceIF; }
    void SetSourceIF(std::uint32_t value) { FSourceIF = value; }
    TIPVersion SourceIPVersion() const { return FSourceIPVersion; }
    void SetSourceIPVersion(TIPVersion value) { FSourceIPVersion = value; }

    const std::string& DestIP() const { return FDestIP; }
    void SetDestIP(const std::string& value) { FDestIP = value; }
    std::uint16_t DestPort() const { return FDestPort; }
    void SetDestPort(std::uint16_t value) { FDestPort = value; }
    // ReceiveMsg takes this interface index from an IPV6_PKTINFO entry. It stays 0 when no such
    // entry arrived, as with IPv4 datagrams.
    std::uint32_t DestIF() const { return FDestIF; }
    void SetDestIF(std::uint32_t value) { FDestIF = value; }
    TIPVersion DestIPVersion() const { return FDestIPVersion; }
    void SetDestIPVersion(TIPVersion value) { FDestIPVersion = value; }

    // ReceiveMsg fills this from IPV6_HOPLIMIT, cutting the int it receives to 8 bits.
    std::uint8_t TTL() const { return FTTL; }
    void SetTTL(std::uint8_t value) { FTTL = value; }

    void Reset();

private:
    // The defaults are empty addresses, zero ports and interfaces, IPv4 and a TTL of 0; Reset and
    // a fresh object both give exactly these.
    std::string FSourceIP;
    std::uint16_t FSourcePort = 0;
    std::uint32_t FSourceIF = 0;
    TIPVersion FSourceIPVersion = TIPVersion::IPv4;
    std::string FDestIP;
    std::uint16_t FDestPort = 0;
    std::uint32_t FDestIF = 0;
    TIPVersion FDestIPVersion = TIPVersion::IPv4;
    std::uint8_t FTTL = 0;
};

}  // namespace netstack
