#pragma once

#include "icmp/custom_icmp_client.h"

#include <cstdint>
#include <string>

namespace icmp {

// The echo client: one blocking ping at a time to Host.
class TIcmpClient : public TCustomIcmpClient {
public:
    // Resolves Host, sends one echo request carrying the first PacketSize
    // bytes of ABuffer and waits up to ReceiveTimeout ms for its reply;
    // ReplyStatus then tells the outcome. SequenceID 0 keeps the counter, any
    // other value replaces it. Virtual so that a test can script the outcome.
    virtual void Ping(const std::string& ABuffer = std::string(), std::uint16_t SequenceID = 0);

protected:
    void PingResolved(const std::string& AAddress, const std::string& ABuffer, std::uint16_t SequenceID);
    void TransmitRequest(const std::string& AAddress);
};

}  // namespace icmp
