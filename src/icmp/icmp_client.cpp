#include "icmp/icmp_client.h"

#include "netstack/socket_stack.h"

namespace icmp {

void TIcmpClient::Ping(const std::string& ABuffer, std::uint16_t SequenceID) {
    const std::string address = netstack::TSocketStack::Instance().ResolveHost(FHost, IPVersion());
    PingResolved(address, ABuffer, SequenceID);
}

// A step that raises ends the ping at once: the socket stays open, no event
// is raised and the counter does not move, so the next ping repeats it.
void TIcmpClient::PingResolved(const std::string& AAddress, const std::string& ABuffer, std::uint16_t SequenceID) {
    if (SequenceID != 0) wSeqNo = SequenceID;
    BuildEchoRequest(ABuffer);
    TransmitRequest(AAddress);
    AwaitReply();
    FBinding->CloseSocket();
    NotifyReply();
    ++wSeqNo;
}

void TIcmpClient::TransmitRequest(const std::string& AAddress) { Send(AAddress, 0, FBufIcmp); }

}  // namespace icmp
