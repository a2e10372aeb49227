#pragma once

#include "icmp/raw_client.h"
#include "icmp/reply_status.h"
#include "netstack/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace icmp {

// Raised after every completed ping with the component and its reply status.
using TOnReplyEvent = std::function<void(TRawBase& ASender, const TReplyStatus& AReplyStatus)>;

// The state of the echo client with the building and sending of echo
// requests (ICMP over IPv4, ICMPv6 over IPv6) and the receiving, matching and
// decoding of replies. TIcmpClient adds the ping itself.
//
// A received packet answers the request when it carries the request's
// sequence number: in its own header for echo replies, in the quoted request
// for error reports. The identifier is not compared.
class TCustomIcmpClient : public TRawClient {
public:
    static constexpr std::int32_t MaxPacketSize = 1024;

    TCustomIcmpClient();
    ~TCustomIcmpClient() override;

    // Most data bytes taken from the caller's text: 0 to MaxPacketSize.
    std::int32_t PacketSize() const { return FPacketSize; }
    void SetPacketSize(std::int32_t value);
    // The sequence number of the next request.
    std::uint16_t SeqNo() const { return wSeqNo; }
    const TReplyStatus& ReplyStatus() const { return *FReplyStatus; }
    // The data of the last IPv4 echo reply or echo request seen, one
    // character per byte (Latin-1, held as UTF-8).
    const std::string& ReplyData() const { return FReplydata; }
    const TOnReplyEvent& OnReply() const { return FOnReply; }
    void SetOnReply(TOnReplyEvent value) { FOnReply = std::move(value); }

    // Waits up to ATimeOut ms for the reply to the request last sent.
    const TReplyStatus& Receive(std::int32_t ATimeOut);

    using TRawBase::Send;
    // Write the checksum, then send as one datagram.
    void Send(const netstack::TBytes& ABuffer) override;
    void Send(const std::string& AHost, std::uint16_t APort, const netstack::TBytes& ABuffer) override;

protected:
    virtual void NotifyReply();

    void BuildEchoRequest(const std::string& AText);
    void BuildEchoRequestV4(const std::string& AText);
    void BuildEchoRequestV6(const std::string& AText);
    const TReplyStatus& AwaitReply() { return Receive(FReceiveTimeout); }
    // Judges one receive of n bytes; true when the wait is over.
    bool ExamineReceived(std::int32_t n);
    // True when the received bytes answer the request.
    bool ParseReplyV4(std::int32_t n);
    bool ParseReplyV6(std::int32_t n);

    std::uint64_t FStartTime = 0;
    std::int32_t FPacketSize = 0;
    netstack::TBytes FBufReceive;
    netstack::TBytes FBufIcmp;
    std::uint16_t wSeqNo = 0;
    std::unique_ptr<TReplyStatus> FReplyStatus;
    TOnReplyEvent FOnReply;
    std::string FReplydata;

private:
    void BuildEchoRequestOfType(std::uint8_t type, std::size_t receiveMargin, const std::string& AText);
    void SetTimeOutState(std::uint64_t elapsed);
    // One datagram of the wait: its byte count, 0 when none came in time, or
    // -1 for a datagram that cannot be the answer.
    std::int32_t ReceiveOne(std::int32_t timeOut);
    // The first n received bytes: nothing of an earlier, longer datagram of
    // the same wait shows through behind them.
    std::span<const std::uint8_t> Received(std::int32_t n) const;
    std::uint64_t OwnSendTick() const;
    static std::uint32_t MillisecondsSince(std::uint64_t tick);
    std::uint32_t RoundTripTime(std::span<const std::uint8_t> received, std::uint64_t tickIndex) const;
};

}  // namespace icmp
