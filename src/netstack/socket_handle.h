#pragma once

#include "netstack/types.h"

#include <cstdint>
#include <string>

namespace netstack {

// One operating-system socket of a chosen address family, opened on request
// and closed when the handle goes away.
class TSocketHandle {
public:
    TSocketHandle() = default;
    ~TSocketHandle();
    TSocketHandle(const TSocketHandle&) = delete;
    TSocketHandle& operator=(const TSocketHandle&) = delete;

    TIPVersion IPVersion() const { return FIPVersion; }
    // Another version while a socket is open raises ECannotSetIPVersionWhenConnected.
    void SetIPVersion(TIPVersion value);

    bool HandleAllocated() const { return FHandle >= 0; }
    int Handle() const { return FHandle; }

    // Closes an open socket, then opens a blocking one of the handle's family.
    void AllocateSocket(int socketType, int protocol);
    void SetSockOpt(int level, int name, int value);
    // Time to live (IPv4) or unicast hop limit (IPv6) of outgoing datagrams.
    void SetTTL(int value);

    // Whether a datagram can be read within msec milliseconds: a negative
    // value waits without limit, 0 only checks.
    bool Readable(int msec);
    // Reads one datagram into the buffer, which keeps its length; a datagram
    // longer than the buffer raises ESocketError(EMSGSIZE).
    int RecvFrom(TBytes& buffer, std::string& ip, std::uint16_t& port, TIPVersion& ipVersion);
    // Sends the whole buffer as one datagram.
    void SendTo(const std::string& ip, std::uint16_t port, const TBytes& buffer, TIPVersion ipVersion);
    void CloseSocket();

private:
    // The descriptor; ESocketError when none is open.
    int OpenHandle() const;

    TIPVersion FIPVersion = TIPVersion::IPv4;
    int FHandle = -1;
};

}  // namespace netstack
