#include "icmp/custom_icmp_client.h"

#include "icmp/byte_reader.h"
#include "icmp/byte_writer.h"
#include "icmp/icmp6_header.h"
#include "icmp/icmp_exception.h"
#include "icmp/icmp_header.h"
#include "icmp/ipv4_icmp.h"
#include "icmp/reply_messages.h"
#include "netstack/exceptions.h"
#include "netstack/socket_stack.h"
#include "netstack/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>

namespace icmp {

using netstack::TBytes;
using netstack::TIPVersion;

namespace {

constexpr std::int32_t DefaultProtocol = 1;
constexpr std::int32_t DefaultProtocolIPv6 = 58;
constexpr std::uint16_t FirstSequenceNumber = 3489;
constexpr std::int32_t DefaultReceiveTimeout = 5000;
constexpr std::int32_t DefaultPacketSize = 32;

// Request layout: 8-byte header, the 8-byte send tick, then the data.
constexpr std::size_t ChecksumOffset = 2;
constexpr std::size_t TickOffset = 8;
constexpr std::uint32_t RequestHeaderLength = 16;
constexpr std::uint32_t IcmpHeaderLength = 8;

constexpr std::uint8_t EchoRequestV4 = 8;
constexpr std::uint8_t RedirectV4 = 5;
constexpr std::uint8_t TimestampV4 = 13;
constexpr std::uint8_t TimestampReplyV4 = 14;
constexpr std::uint8_t EchoRequestV6 = 128;
// ICMPv6 types from 128 on are informational and carry their own sequence
// number; below 128 they are error reports quoting the invoking packet.
constexpr std::uint8_t FirstInformationalV6 = 128;
// Behind an ICMPv6 error report's 8-byte header: the quoted 40-byte IPv6
// header, then the quoted request.
constexpr std::uint32_t QuotedRequestV6 = 48;

// An IPv4 reply arrives with its IPv4 header (20 bytes without options); an
// ICMPv6 message arrives alone, but an error report quotes up to a whole
// IPv6 header in front of the request.
constexpr std::size_t ReceiveMarginV4 = 20;
constexpr std::size_t ReceiveMarginV6 = 80;

netstack::TSocketStack& Stack() { return netstack::TSocketStack::Instance(); }

// An address held as it travels (first byte of the dotted form in the low
// byte of the record's 32-bit view) as dotted decimal text.
std::string DottedText(std::uint32_t lowByteFirst) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) {
        if (shift > 0) text += '.';
        text += std::to_string((lowByteFirst >> shift) & 0xFF);
    }
    return text;
}

// Bytes as text, one character per byte of the same value, held as UTF-8 like
// every other text of the program.
std::string Latin1Text(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// The second word of an ICMPv6 header in network order; the records hold it
// low byte first.
std::uint32_t NetworkOrderValue(const Ticmp6_un& data) {
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < 4; ++i) value = value << 8 | data.Geticmp6_un_data8(i);
    return value;
}

std::int32_t BytesBehind(std::int32_t n, std::uint32_t offset) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{n} - offset));
}

}  // namespace

TCustomIcmpClient::TCustomIcmpClient() {
    FReplyStatus = std::make_unique<TReplyStatus>();
    SetProtocol(DefaultProtocol);
    SetProtocolIPv6(DefaultProtocolIPv6);
    wSeqNo = FirstSequenceNumber;
    SetReceiveTimeout(DefaultReceiveTimeout);
    SetPacketSize(DefaultPacketSize);
}

// The reply status goes first, then the raw client releases the socket.
TCustomIcmpClient::~TCustomIcmpClient() { FReplyStatus.reset(); }

void TCustomIcmpClient::SetPacketSize(std::int32_t value) { FPacketSize = std::clamp(value, 0, MaxPacketSize); }

void TCustomIcmpClient::NotifyReply() {
    if (FOnReply) FOnReply(*this, *FReplyStatus);
}

void TCustomIcmpClient::BuildEchoRequest(const std::string& AText) {
    if (IPVersion() == TIPVersion::IPv6) {
        BuildEchoRequestV6(AText);
    } else {
        BuildEchoRequestV4(AText);
    }
}

void TCustomIcmpClient::BuildEchoRequestV4(const std::string& AText) {
    BuildEchoRequestOfType(EchoRequestV4, ReceiveMarginV4, AText);
}

void TCustomIcmpClient::BuildEchoRequestV6(const std::string& AText) {
    BuildEchoRequestOfType(EchoRequestV6, ReceiveMarginV6, AText);
}

void TCustomIcmpClient::BuildEchoRequestOfType(std::uint8_t type, std::size_t receiveMargin,
                                               const std::string& AText) {
    const TBytes data = netstack::TLatin1Encoding().GetBytes(AText);
    const std::size_t n = std::min(data.size(), static_cast<std::size_t>(FPacketSize));
    FBufIcmp.assign(RequestHeaderLength + n, 0);
    FBufReceive.assign(FBufIcmp.size() + receiveMargin, 0);

    const auto identifier = static_cast<std::uint16_t>(Stack().CurrentProcessId() & 0xFFFF);
    std::uint32_t index = 0;
    if (type == EchoRequestV6) {
        Ticmp6_hdr header;
        header.Seticmp6_type(type);
        header.data().Seticmp6_un_data16(0, identifier);
        header.data().Seticmp6_un_data16(1, wSeqNo);
        header.WriteStruct(FBufIcmp, index);
    } else {
        TICMPHdr header;
        header.Seticmp_type(type);
        header.icmp_hun().Setecho_id(identifier);
        header.icmp_hun().Setecho_seq(wSeqNo);
        header.WriteStruct(FBufIcmp, index);
    }
    PutLongLong(FBufIcmp, TickOffset, Stack().GetTickCount64());
    std::copy_n(data.begin(), n, FBufIcmp.begin() + RequestHeaderLength);
}

void TCustomIcmpClient::Send(const TBytes& ABuffer) { Send(FHost, FPort, ABuffer); }

void TCustomIcmpClient::Send(const std::string& AHost, std::uint16_t APort, const TBytes& ABuffer) {
    const std::string address = Stack().ResolveHost(AHost, IPVersion());
    netstack::TSocketHandle& socket = Binding();
    TBytes message = ABuffer;
    Stack().WriteChecksum(socket.Handle(), message, ChecksumOffset, address, APort, IPVersion());
    socket.SendTo(address, APort, message, IPVersion());
}

const TReplyStatus& TCustomIcmpClient::Receive(std::int32_t ATimeOut) {
    std::fill(FBufReceive.begin(), FBufReceive.end(), 0);
    FStartTime = Stack().GetTickCount64();
    std::int32_t remaining = ATimeOut;
    for (;;) {
        const std::int32_t n = ReceiveOne(remaining);
        if (n >= 0 && ExamineReceived(n)) return *FReplyStatus;
        // Not ours: the next wait gets only the time left, however many
        // unrelated packets arrive.
        const std::uint64_t elapsed = Stack().GetTickCount64() - FStartTime;
        SetTimeOutState(elapsed);
        const std::int64_t left =
            std::int64_t{ATimeOut} -
            static_cast<std::int64_t>(std::min<std::uint64_t>(elapsed, std::numeric_limits<std::int64_t>::max()));
        if (left <= 0) return *FReplyStatus;
        remaining = static_cast<std::int32_t>(left);
    }
}

// The raw socket sees every ICMP datagram that reaches the host, and many are
// longer than the receive buffer: another program's 84-byte echo reply, or
// an error report, which quotes our whole request and so never fits the
// IPv4 buffer. Such a datagram must not end the wait with an error while the
// answer may still come. The kernel has delivered its head, which holds every
// field that is compared and timed, so an IPv4 datagram is judged by its
// head; an ICMPv6 answer always fits, so a longer ICMPv6 message is passed
// over.
std::int32_t TCustomIcmpClient::ReceiveOne(std::int32_t timeOut) {
    try {
        return ReceiveBuffer(FBufReceive, timeOut);
    } catch (const netstack::ESocketError& error) {
        // EMSGSIZE: the datagram was longer than the buffer.
        if (error.LastError() != EMSGSIZE) throw;
        return IPVersion() == TIPVersion::IPv6 ? -1 : static_cast<std::int32_t>(FBufReceive.size());
    }
}

bool TCustomIcmpClient::ExamineReceived(std::int32_t n) {
    if (n == 0) {
        SetTimeOutState(Stack().GetTickCount64() - FStartTime);
        return true;
    }
    FReplyStatus->SetReplyStatusType(TReplyStatusTypes::rsError);
    return IPVersion() == TIPVersion::IPv6 ? ParseReplyV6(n) : ParseReplyV4(n);
}

void TCustomIcmpClient::SetTimeOutState(std::uint64_t elapsed) {
    const char* const noAddress = IPVersion() == TIPVersion::IPv6 ? "::0" : "0.0.0.0";
    TReplyStatus& status = *FReplyStatus;
    status.SetMsRoundTripTime(static_cast<std::uint32_t>(elapsed));
    status.SetMsg("Timeout");
    status.SetBytesReceived(0);
    status.SetFromIpAddress(noAddress);
    status.SetToIpAddress(noAddress);
    status.SetMsgType(0);
    status.SetSequenceId(wSeqNo);
    status.SetTimeToLive(0);
    status.SetReplyStatusType(TReplyStatusTypes::rsTimeOut);
}

std::span<const std::uint8_t> TCustomIcmpClient::Received(std::int32_t n) const {
    const auto count = std::min(static_cast<std::size_t>(std::max(n, 0)), FBufReceive.size());
    return std::span<const std::uint8_t>(FBufReceive).first(count);
}

std::uint64_t TCustomIcmpClient::OwnSendTick() const { return TByteReader(FBufIcmp).LongLong(TickOffset); }

std::uint32_t TCustomIcmpClient::MillisecondsSince(std::uint64_t tick) {
    return static_cast<std::uint32_t>(Stack().GetTickCount64() - tick);
}

// A tick count that was not received whole (an error report may quote only
// the first 8 bytes of the request, RFC 792) is taken from the request's own
// send tick, so the time is still counted from the send of this request and
// never from a stale or zeroed byte.
std::uint32_t TCustomIcmpClient::RoundTripTime(std::span<const std::uint8_t> received, std::uint64_t tickIndex) const {
    const TByteReader reader(received);
    return MillisecondsSince(reader.Holds(tickIndex, 8) ? reader.LongLong(tickIndex) : OwnSendTick());
}

bool TCustomIcmpClient::ParseReplyV4(std::int32_t n) {
    // Every read below sees only the n bytes received: a field beyond them
    // reads as 0, and a sequence number beyond them never matches.
    const std::span<const std::uint8_t> received = Received(n);
    const TByteReader reader(received);
    const std::uint32_t hl = (reader.Byte(0) & 15u) * 4;
    if (std::int64_t{hl} + IcmpHeaderLength > n) throw EIcmpException("Not enough bytes received");

    TIPv4_ICMP packet;
    std::uint32_t index = 0;
    packet.ReadStruct(received, index);
    const TIPHdr& ip = packet.ip_hdr();
    const TICMPHdr& icmp = packet.icmp_hdr();
    const std::uint8_t type = icmp.icmp_type();

    const std::optional<TReplyStatusTypes> statusType = IPv4StatusType(type);
    if (!statusType) throw EIcmpException("Non-echo type response received");
    FReplyStatus->SetReplyStatusType(*statusType);
    const bool echo = *statusType == TReplyStatusTypes::rsEcho;
    if (echo) {
        // To the end of the buffer, not only to n; what lies beyond n reads
        // as 0, never as a byte of an earlier datagram of this wait.
        TBytes data(FBufReceive.size() - std::min<std::size_t>(index, FBufReceive.size()));
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = reader.Byte(index + i);
        FReplydata = Latin1Text(data);
    }

    bool seqReceived = true;
    std::uint16_t seq = icmp.icmp_hun().echo_seq();
    std::uint32_t rtt = 0;
    if (echo) {
        rtt = RoundTripTime(received, index);
    } else if (type == TimestampV4 || type == TimestampReplyV4) {
        // Its timestamps count from midnight UT on other clocks and do not
        // compare with our tick counter: time it from this request's send.
        rtt = MillisecondsSince(OwnSendTick());
    } else {
        // An error report: the request is quoted behind the quoted IPv4 header.
        const std::uint64_t quotedHeader = index;
        const std::uint64_t quotedRequest = quotedHeader + (reader.Byte(quotedHeader) & 15u) * 4;
        seqReceived = reader.Holds(quotedRequest + 6, 2);
        seq = reader.Word(quotedRequest + 6);
        rtt = RoundTripTime(received, quotedRequest + TickOffset);
    }
    if (!seqReceived || seq != wSeqNo) return false;

    TReplyStatus& status = *FReplyStatus;
    // Counted behind this datagram's own header length, so IP options are
    // not taken for data; a reply too short to hold the tick carries none.
    status.SetBytesReceived(BytesBehind(n, hl + (echo ? RequestHeaderLength : IcmpHeaderLength)));
    status.SetFromIpAddress(DottedText(ip.ip_src().s_l()));
    status.SetToIpAddress(DottedText(ip.ip_dst().s_l()));
    status.SetMsgType(type);
    status.SetMsgCode(icmp.icmp_code());
    status.SetSequenceId(seq);
    status.SetMsRoundTripTime(rtt);
    status.SetTimeToLive(ip.ip_ttl());
    if (auto msg = IPv4Message(type, icmp.icmp_code(), icmp.icmp_hun().gateway_s_b1())) status.SetMsg(*msg);
    if (type == RedirectV4) status.SetRedirectTo(DottedText(icmp.icmp_hun().gateway_s_l()));
    return true;
}

bool TCustomIcmpClient::ParseReplyV6(std::int32_t n) {
    const std::span<const std::uint8_t> received = Received(n);
    const TByteReader reader(received);
    Ticmp6_hdr header;
    std::uint32_t index = 0;
    header.ReadStruct(received, index);
    const std::uint8_t type = header.icmp6_type();

    TReplyStatus& status = *FReplyStatus;
    status.SetReplyStatusType(IPv6StatusType(type));
    status.SetMsgType(type);
    status.SetMsgCode(header.icmp6_code());

    const bool informational = type >= FirstInformationalV6;
    const std::uint32_t request = informational ? 0 : QuotedRequestV6;
    const std::uint32_t end = request + RequestHeaderLength;
    const std::uint16_t seq = reader.Word(request + 6);
    const std::uint32_t rtt = RoundTripTime(received, request + TickOffset);
    if (!reader.Holds(request + 6, 2) || seq != wSeqNo) return false;

    status.SetBytesReceived(BytesBehind(n, end));
    status.SetSequenceId(seq);
    status.SetMsRoundTripTime(rtt);
    status.SetTimeToLive(FPkt->TTL());
    status.SetFromIpAddress(FPkt->SourceIP());
    status.SetToIpAddress(FPkt->DestIP());
    if (auto msg = IPv6Message(type, header.icmp6_code(), NetworkOrderValue(header.data()))) status.SetMsg(*msg);
    return true;
}

}  // namespace icmp
