#include "client_fixture.h"

#include <functional>
#include <string>

namespace icmp::testing {
namespace {

using S = TReplyStatusTypes;

constexpr char Kept[] = "Timeout";  // the text left by the time-out before
constexpr char Router[] = "198.51.100.1";
const TBytes Gateway = {0xC0, 0x00, 0x02, 0x01};

// How a crafted answer carries the request's sequence number.
enum class TCarrier { Echo, Timestamp, Quote };

struct TRow {
    std::uint8_t type;
    std::uint8_t code;
    TReplyStatusTypes status;
    std::string msg;
    TCarrier carrier = TCarrier::Quote;
};

class ReplyDecoding : public ClientTest {
protected:
    struct TSeen {
        std::string from;
        std::string to;
        std::uint8_t ttl;
        std::int32_t overhead;  // bytes in front of the data
    };

    // Pings once with an answer crafted from the request, arriving 40 ms
    // later, and checks the outcome. A time-out first leaves "Timeout" in
    // Msg, so that a code without a text shows as kept.
    void CheckRow(const TRow& row, const std::function<TBytes(const TBytes&)>& craft, const std::string& source,
                  const TSeen& seen) {
        SCOPED_TRACE(::testing::Message() << "type " << int{row.type} << " code " << int{row.code});
        kernel.SetResponder(nullptr);
        client.SetReceiveTimeout(0);
        client.Ping("x");
        client.SetReceiveTimeout(9000);
        std::size_t length = 0;
        kernel.SetResponder([&](const testsupport::TFakeSend& sent) {
            const TBytes packet = craft(sent.Bytes);
            length = packet.size();
            Arrive(packet, sent.SentAt + 40, source);
        });
        const std::uint16_t sequence = client.SeqNo();
        client.Ping(std::string(32, 'd'));
        kernel.SetResponder(nullptr);

        EXPECT_EQ(Status().ReplyStatusType(), row.status);
        EXPECT_EQ(Status().Msg(), row.msg);
        EXPECT_EQ(Status().MsgType(), row.type);
        EXPECT_EQ(Status().MsgCode(), row.code);
        EXPECT_EQ(Status().SequenceId(), sequence);
        EXPECT_EQ(Status().MsRoundTripTime(), 40u);
        EXPECT_EQ(Status().TimeToLive(), seen.ttl);
        EXPECT_EQ(Status().FromIpAddress(), seen.from);
        EXPECT_EQ(Status().ToIpAddress(), seen.to);
        EXPECT_EQ(Status().BytesReceived(), static_cast<std::int32_t>(length) - seen.overhead);
    }
};

class ReplyDecodingV4 : public ReplyDecoding {
protected:
    static TBytes Craft(const TRow& c, const TBytes& request) {
        switch (c.carrier) {
            case TCarrier::Echo: return IPv4Datagram(WithType(request, c.type));
            case TCarrier::Timestamp: {
                const std::uint16_t sequence = static_cast<std::uint16_t>(request[6] | request[7] << 8);
                return IPv4Datagram(Message(c.type, c.code, sequence, TBytes(12, 0x77)), Router);
            }
            case TCarrier::Quote: return IPv4Datagram(ReportV4(c.type, c.code, Gateway, request, 16), Router);
        }
        return {};
    }
};

TEST_F(ReplyDecodingV4, TypesAndMessagesTable) {
    const TRow cases[] = {
        {0, 0, S::rsEcho, "Echo", TCarrier::Echo},
        {8, 0, S::rsEcho, "Echo", TCarrier::Echo},  // our own request, seen on loopback
        {3, 0, S::rsErrorUnreachable, "net unreachable;"},
        {3, 1, S::rsErrorUnreachable, "host unreachable;"},
        {3, 3, S::rsErrorUnreachable, Kept},
        {3, 13, S::rsErrorUnreachable, "Communication Administratively Prohibited"},
        {3, 15, S::rsErrorUnreachable, "Precedence cutoff in effect"},
        {3, 16, S::rsErrorUnreachable, Kept},
        {4, 9, S::rsSourceQuench, "Source Quench Message"},
        {5, 0, S::rsRedirect, "Redirect datagrams for the Network."},
        {5, 3, S::rsRedirect, "Redirect datagrams for the Type of Service and Host."},
        {5, 4, S::rsRedirect, Kept},
        {11, 0, S::rsErrorTTLExceeded, "time to live exceeded in transit"},
        {11, 1, S::rsErrorTTLExceeded, "fragment reassembly time exceeded."},
        {11, 2, S::rsErrorTTLExceeded, Kept},
        {12, 0, S::rsErrorParameter, "Parameter Problem (offset 192)"},  // pointer = first gateway byte
        {13, 0, S::rsTimeStamp, "Timestamp", TCarrier::Timestamp},
        {14, 0, S::rsTimeStamp, "Timestamp", TCarrier::Timestamp},
        {15, 0, S::rsInfoRequest, "Timestamp"},
        {16, 0, S::rsInfoRequest, "Timestamp"},
        {17, 0, S::rsAddressMaskRequest, "Address Mask Request"},
        {18, 0, S::rsAddressMaskRequest, "Address Mask Request"},
        {30, 0, S::rsTraceRoute, "Outbound Packet successfully forwarded"},
        {30, 1, S::rsTraceRoute, "No route for Outbound Packet; packet discarded"},
        {30, 2, S::rsTraceRoute, Kept},
        {31, 7, S::rsErrorDatagramConversion, "Transport protocol > 255"},
        {31, 11, S::rsErrorDatagramConversion, "Unknown mandatory transport option present"},
        {31, 12, S::rsErrorDatagramConversion, Kept},
        {32, 0, S::rsMobileHostRedir, "Mobile Host Redirect"},
        {33, 0, S::rsIPv6WhereAreYou, "IPv6 Where-Are-You"},
        {34, 0, S::rsIPv6IAmHere, "IPv6 I-Am-Here"},
        {35, 0, S::rsMobileHostReg, "IPv6 I-Am-Here"},
        {36, 0, S::rsMobileHostReg, "IPv6 I-Am-Here"},
        {39, 0, S::rsSKIP, "SKIP"},
        {40, 0, S::rsErrorSecurityFailure, "Bad SPI"},
        {40, 5, S::rsErrorSecurityFailure, "Need Authorization"},
        {40, 6, S::rsErrorSecurityFailure, Kept},
    };
    bool redirectSeen = false;
    for (const TRow& c : cases) {
        const bool echo = c.carrier == TCarrier::Echo;
        CheckRow(c, [&c](const TBytes& request) { return Craft(c, request); }, echo ? Target : Router,
                 {echo ? Target : Router, "10.0.0.1", 57, echo ? 36 : 28});
        // Only a redirect writes RedirectTo; later outcomes leave it.
        redirectSeen = redirectSeen || c.type == 5;
        EXPECT_EQ(Status().RedirectTo(), redirectSeen ? "192.0.2.1" : "");
    }
}

TEST_F(ReplyDecodingV4, PlainEchoReply) {
    AnswerOnce(25, [](const TBytes& request) { return IPv4Datagram(WithType(request, 0)); });
    client.Ping(std::string(40, 'p'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsEcho);
    EXPECT_EQ(Status().BytesReceived(), 32);
    EXPECT_EQ(Status().MsRoundTripTime(), 25u);
    EXPECT_EQ(Status().Msg(), "Echo");
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(kernel.OpenSocketCount(), 0u);
    // The echoed tick count (1'000'000 = 40 42 0F 00 ...) and the 32 data bytes.
    EXPECT_EQ(client.ReplyData(), std::string("\x40\x42\x0F\0\0\0\0\0", 8) + std::string(32, 'p'));
}

TEST_F(ReplyDecodingV4, ErrorReportQuotingOnlyEightBytesTimesFromTheRequest) {
    // RFC 792 asks only for the first 8 bytes of the request: no tick count.
    AnswerOnce(70, [](const TBytes& request) { return IPv4Datagram(ReportV4(11, 0, TBytes(4, 0), request, 8), Router); });
    client.Ping(std::string(32, 'x'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsErrorTTLExceeded);
    EXPECT_EQ(Status().MsRoundTripTime(), 70u);
    EXPECT_EQ(Status().BytesReceived(), 56 - 28);
}

TEST_F(ReplyDecodingV4, FieldsBeyondTheBytesReceivedAreNeverTakenFromAnEarlierDatagram) {
    // First an unrelated echo reply fills the buffer; its bytes 54-55 hold
    // the request's sequence number. Then a shorter report arrives whose
    // quote ends before the quoted sequence number (at 54): the stale bytes
    // behind it must not make it match.
    Answer({{10, [](const TBytes&) {
                 TBytes body(40, 0x55);
                 body[26] = 0xA1;
                 body[27] = 0x0D;
                 return IPv4Datagram(Message(0, 0, 1, body));
             }},
            {20, [](const TBytes& request) { return IPv4Datagram(ReportV4(3, 1, TBytes(4, 0), request, 5), Router); }}});
    client.Ping(std::string(32, 'q'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsTimeOut);
    EXPECT_EQ(Status().MsRoundTripTime(), 9000u);
}

TEST_F(ReplyDecodingV4, LateReplyOfAnotherSequenceIsIgnoredButLeavesItsData) {
    // A short echo reply (no data) for the previous sequence after a longer one
    // of the same wait: its data read as zeros behind its end.
    Answer({{10, [](const TBytes& request) {
                 TBytes late = IPv4Datagram(WithType(request, 0));
                 late[26] = 0xA0;  // sequence 3488
                 return late;
             }},
            {20, [](const TBytes& request) {
                 TBytes late = IPv4Datagram(WithType(TBytes(request.begin(), request.begin() + 10), 0));
                 late[26] = 0xA0;
                 return late;
             }}});
    client.Ping(std::string(32, 'r'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsTimeOut);
    EXPECT_EQ(Status().SequenceId(), 3489);
    // 40 characters to the end of the buffer: 2 received, 38 zeros.
    EXPECT_EQ(client.ReplyData(), std::string("\x40\x42", 2) + std::string(38, '\0'));
}

TEST_F(ReplyDecodingV4, EchoReplyTooShortForItsTickTimesFromTheRequest) {
    AnswerOnce(30, [](const TBytes& request) {
        return IPv4Datagram(WithType(TBytes(request.begin(), request.begin() + 8), 0));
    });
    client.Ping("x");
    EXPECT_EQ(Status().ReplyStatusType(), S::rsEcho);
    EXPECT_EQ(Status().MsRoundTripTime(), 30u);
    EXPECT_EQ(Status().BytesReceived(), 0);
}

class ReplyDecodingV6 : public ReplyDecoding {
protected:
    ReplyDecodingV6() { UseIPv6(); }
};

TEST_F(ReplyDecodingV6, TypesAndMessagesTable) {
    const TBytes mtu1280 = {0x00, 0x00, 0x05, 0x00};
    const TRow cases[] = {
        {129, 0, S::rsEcho, "Echo"},
        {128, 0, S::rsEcho, "Echo"},
        {1, 0, S::rsErrorUnreachable, "no route to destination"},
        {1, 2, S::rsErrorUnreachable, Kept},
        {1, 3, S::rsErrorUnreachable, "host unreachable;"},
        {1, 6, S::rsErrorUnreachable, "reject route to destination"},
        {1, 7, S::rsErrorUnreachable, Kept},
        {2, 0, S::rsErrorPacketTooBig, "Packet Too Big (MTU = 1280)"},
        {3, 0, S::rsErrorTTLExceeded, "hop limit exceeded in transit"},
        {3, 1, S::rsErrorTTLExceeded, "fragment reassembly time exceeded."},
        {4, 0, S::rsErrorParameter, "erroneous header field encountered (offset 1280)"},
        {4, 1, S::rsErrorParameter, "unrecognized Next Header type encountered (offset 1280)"},
        {4, 2, S::rsErrorParameter, "unrecognized IPv6 option encountered (offset 1280)"},
        {4, 3, S::rsErrorParameter, Kept},
        {100, 0, S::rsError, Kept},  // an error type of no class of its own
    };
    for (const TRow& c : cases) {
        const bool echo = c.type >= 128;
        CheckRow(
            c,
            [&](const TBytes& request) {
                return echo ? WithType(request, c.type) : ReportV6(c.type, c.code, mtu1280, request, 16 + 32);
            },
            "2001:db8:ff::1", {"2001:db8:ff::1", Local6, 61, echo ? 16 : 64});
        EXPECT_EQ(client.ReplyData(), "");
    }
}

TEST_F(ReplyDecodingV6, UnrelatedMessagesAreClassifiedThenIgnored) {
    // A neighbour solicitation: type and code are noted, the wait goes on.
    Answer({{5, [](const TBytes&) { return Message(135, 0, 0x0001, TBytes(16, 0)); }},
            {30, [](const TBytes& request) { return WithType(request, 129); }}},
           "fe80::1");
    client.Ping("x");
    EXPECT_EQ(Status().ReplyStatusType(), S::rsEcho);
    EXPECT_EQ(Status().MsRoundTripTime(), 30u);
    EXPECT_EQ(kernel.PollTimeouts().size(), 2u);
}

TEST_F(ReplyDecodingV6, ReportTooShortForTheQuotedSequenceNeverMatches) {
    // Bytes 54-55 are where a quoted sequence would be; this report ends at 54.
    AnswerOnce(5, [](const TBytes& request) { return ReportV6(1, 3, TBytes(4, 0), request, 6); });
    client.Ping("x");
    EXPECT_EQ(Status().ReplyStatusType(), S::rsTimeOut);
    EXPECT_EQ(Status().MsgType(), 0);
    EXPECT_EQ(Status().MsgCode(), 3);  // written by the report, kept by the time-out
    EXPECT_EQ(Status().FromIpAddress(), "::0");
    EXPECT_EQ(Status().ToIpAddress(), "::0");
}

}  // namespace
}  // namespace icmp::testing
