/*
 * Holds the result fields of one ping as plain values with a getter and setter each. Setters only
 * store: they do no validation, and no field is derived from another.
 */
#pragma once

#include "icmp/reply_status_types.h"

#include <cstdint>
#include <string>

namespace icmp {

// The outcome of the last completed ping. The echo client owns one and
// overwrites its fields in place; a field that an outcome does not set keeps
// its earlier value.
class TReplyStatus {
public:
    // Signed to match TRawBase::ReceiveBuffer's result, where 0 means nothing arrived in time.
    std::int32_t BytesReceived() const { return FBytesReceived; }
    void SetBytesReceived(std::int32_t value) { FBytesReceived = value; }
    const std::string& FromIpAddress() const { return FFromIpAddress; }
    void SetFromIpAddress(const std::string& value) { FFromIpAddress = value; }
    const std::string& ToIpAddress() const { return FToIpAddress; }
    void SetToIpAddress(const std::string& value) { FToIpAddress = value; }
    // The raw type and code bytes. reply_messages maps the same pair to a class and a text.
    std::uint8_t MsgType() const { return FMsgType; }
    void SetMsgType(std::uint8_t value) { FMsgType = value; }
    std::uint8_t MsgCode() const { return FMsgCode; }
    void SetMsgCode(std::uint8_t value) { FMsgCode = value; }
    // The parameter type truncates larger values modulo 65536, so SetSequenceId(65537) stores 1.
    std::uint16_t SequenceId() const { return FSequenceId; }
    void SetSequenceId(std::uint16_t value) { FSequenceId = value; }
    // Stored as given; no unit conversion or clamping happens here.
    std::uint32_t MsRoundTripTime() const { return FMsRoundTripTime; }
    void SetMsRoundTripTime(std::uint32_t value) { FMsRoundTripTime = value; }
    // A byte, so values above 255 passed in are truncated modulo 256.
    std::uint8_t TimeToLive() const { return FTimeToLive; }
    void SetTimeToLive(std::uint8_t value) { FTimeToLive = value; }
    TReplyStatusTypes ReplyStatusType() const { return FReplyStatusType; }
    void SetReplyStatusType(TReplyStatusTypes value) { FReplyStatusType = value; }
    std::int32_t PacketNumber() const { return FPacketNumber; }
    void SetPacketNumber(std::int32_t value) { FPacketNumber = value; }
    const std::string& HostName() const { return FHostName; }
    void SetHostName(const std::string& value) { FHostName = value; }
    // Kept when a reply has no text for its type and code. A caller that skips SetMsg then reports
    // the previous reply's text.
    const std::string& Msg() const { return FMsg; }
    void SetMsg(const std::string& value) { FMsg = value; }
    const std::string& RedirectTo() const { return FRedirectTo; }
    void SetRedirectTo(const std::string& value) { FRedirectTo = value; }

private:
    std::int32_t FBytesReceived = 0;
    std::string FFromIpAddress;
    std::string FToIpAddress;
    std::uint8_t FMsgType = 0;
    std::uint8_t FMsgCode = 0;
    std::uint16_t FSequenceId = 0;
    std::uint32_t FMsRoundTripTime = 0;
    std::uint8_t FTimeToLive = 0;
    // Starts at ordinal 0, so a fresh status reads as an echo before any outcome is stored.
    TReplyStatusTypes FReplyStatusType = TReplyStatusTypes::rsEcho;
    std::int32_t FPacketNumber = 0;
    std::string FHostName;
    std::string FMsg;
    std::string FRedirectTo;
};

}  // namespace icmp
