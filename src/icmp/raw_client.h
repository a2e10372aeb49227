#pragma once

#include "netstack/packet_info.h"
#include "netstack/socket_handle.h"
#include "netstack/text_encoding.h"
#include "netstack/types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace icmp {

// A client of one raw IP socket, opened on demand for the chosen IP version
// and protocol. It sends buffers or text to a host as single datagrams and
// waits a bounded time for one incoming datagram; it knows nothing of ICMP.
class TRawBase {
public:
    TRawBase();
    virtual ~TRawBase();
    TRawBase(const TRawBase&) = delete;
    TRawBase& operator=(const TRawBase&) = delete;

    const std::string& Host() const { return FHost; }
    virtual void SetHost(const std::string& value);
    std::uint16_t Port() const { return FPort; }
    void SetPort(std::uint16_t value) { FPort = value; }
    std::int32_t Protocol() const { return FProtocol; }
    void SetProtocol(std::int32_t value) { FProtocol = value; }
    std::int32_t ProtocolIPv6() const { return FProtocolIPv6; }
    void SetProtocolIPv6(std::int32_t value) { FProtocolIPv6 = value; }
    std::int32_t ReceiveTimeout() const { return FReceiveTimeout; }
    void SetReceiveTimeout(std::int32_t value) { FReceiveTimeout = value; }

    // Opens the socket first when none is open.
    netstack::TSocketHandle& Binding();
    const netstack::TPacketInfo& PacketInfo() const { return *FPkt; }

    // Waits for one datagram and reads it into VBuffer; 0 when none came in
    // time. A negative ATimeOut waits ReceiveTimeout.
    std::int32_t ReceiveBuffer(netstack::TBytes& VBuffer, std::int32_t ATimeOut = -1);

    // Each overload reaches the next through virtual dispatch, so a derived
    // class that replaces the byte overloads changes every path to them.
    virtual void Send(const std::string& AData, const netstack::ITextEncoding* AByteEncoding = nullptr);
    virtual void Send(const netstack::TBytes& AData);
    virtual void Send(const std::string& AHost, std::uint16_t APort, const std::string& AData,
                      const netstack::ITextEncoding* AByteEncoding = nullptr);
    virtual void Send(const std::string& AHost, std::uint16_t APort, const netstack::TBytes& ABuffer);

protected:
    std::unique_ptr<netstack::TSocketHandle> FBinding;
    std::string FHost;
    std::uint16_t FPort;
    std::int32_t FReceiveTimeout;
    std::int32_t FProtocol;
    std::int32_t FProtocolIPv6;
    std::int32_t FTTL;
    std::unique_ptr<netstack::TPacketInfo> FPkt;
};

class TRawClient : public TRawBase {
public:
    netstack::TIPVersion IPVersion() const;
    void SetIPVersion(netstack::TIPVersion value);
};

}  // namespace icmp
