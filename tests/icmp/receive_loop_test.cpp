/*
 * Checks how a ping waits for its answer and picks it on the fake kernel. Packets with another
 * sequence are passed over, and each further wait gets only the time left before the deadline. A
 * time-out resets part of the reply status, and malformed packets raise an EIcmpException and
 * leave the ping unfinished with its socket open. Over-long datagrams are judged by the part that
 * fits the buffer, and a later ping reuses a socket left open along with the sequence number that
 * was never used.
 */
#include "client_fixture.h"

#include "icmp/icmp_exception.h"

#include <string>
#include <vector>

namespace icmp::testing {
namespace {

using S = TReplyStatusTypes;

using ReceiveLoop = ClientTest;

// Byte 26 is the low byte of the echo sequence (the 20-byte IPv4 header plus offset 6); flipping
// its lowest bit gives an echo reply for another sequence.
TBytes OtherSequence(const TBytes& request) {
    TBytes reply = IPv4Datagram(WithType(request, 0));
    reply[26] ^= 0x01;
    return reply;
}

TBytes Matching(const TBytes& request) { return IPv4Datagram(WithType(request, 0)); }

TEST_F(ReceiveLoop, NothingArrivesTimeOutState) {
    // A reply with a code first, so that the time-out can be seen to keep it.
    AnswerOnce(5, [](const TBytes& request) { return IPv4Datagram(ReportV4(3, 1, TBytes(4, 0), request, 16)); });
    client.Ping(std::string(32, 'x'));
    ASSERT_EQ(Status().MsgCode(), 1);
    kernel.SetResponder(nullptr);

    client.Ping(std::string(32, 'x'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsTimeOut);
    // With nothing arriving, the single wait lasts the full 9000 ms, and that becomes the round
    // trip.
    EXPECT_EQ(Status().MsRoundTripTime(), 9000u);
    EXPECT_EQ(Status().Msg(), "Timeout");
    EXPECT_EQ(Status().BytesReceived(), 0);
    EXPECT_EQ(Status().FromIpAddress(), "0.0.0.0");
    EXPECT_EQ(Status().ToIpAddress(), "0.0.0.0");
    // A time-out zeroes the type, the TTL and the byte count and resets the addresses, but MsgCode
    // keeps the 1 that the earlier report left.
    EXPECT_EQ(Status().MsgType(), 0);
    EXPECT_EQ(Status().MsgCode(), 1);
    EXPECT_EQ(Status().SequenceId(), 3490);
    EXPECT_EQ(Status().TimeToLive(), 0);
    EXPECT_EQ(kernel.PollTimeouts().back(), 9000);
    EXPECT_EQ(replies, 2);
    EXPECT_EQ(client.SeqNo(), 3491);
    EXPECT_EQ(kernel.OpenSocketCount(), 0u);
}

// A packet read at 1000 ms leaves 8000 ms of a 9000 ms wait, and packets at 1 and 2 ms leave 8999
// and 8998. A packet landing exactly at the deadline ends in a time-out, while a match at 8999 is
// still in time.
TEST_F(ReceiveLoop, UnrelatedPacketsOnlyGetTheTimeLeft) {
    const struct {
        std::string name;
        std::vector<std::pair<std::uint64_t, TAnswer>> answers;
        TReplyStatusTypes status;
        std::uint32_t roundTrip;
        std::vector<int> waits;
    } cases[] = {
        {"matching after unrelated", {{1000, OtherSequence}, {3000, Matching}}, S::rsEcho, 3000, {9000, 8000}},
        {"only unrelated", {{1000, OtherSequence}}, S::rsTimeOut, 9000, {9000, 8000}},
        {"unrelated at the deadline", {{1000, OtherSequence}, {9000, OtherSequence}}, S::rsTimeOut, 9000,
         {9000, 8000}},
        {"matching after two unrelated", {{1, OtherSequence}, {2, OtherSequence}, {8999, Matching}}, S::rsEcho, 8999,
         {9000, 8999, 8998}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TManualClock caseClock;
        // Each case gets its own clock and kernel, so queued datagrams and recorded waits do not
        // carry over between cases.
        testsupport::TFakeKernel caseKernel(caseClock);
        TIcmpClient pinger;
        pinger.SetHost(Target);
        pinger.SetReceiveTimeout(9000);
        caseKernel.SetResponder([&](const testsupport::TFakeSend& sent) {
            for (const auto& [delay, make] : c.answers) {
                caseKernel.QueueDatagram({make(sent.Bytes), Target, sent.SentAt + delay, "", 0, -1});
            }
        });
        pinger.Ping("x");
        EXPECT_EQ(pinger.ReplyStatus().ReplyStatusType(), c.status);
        EXPECT_EQ(pinger.ReplyStatus().MsRoundTripTime(), c.roundTrip);
        EXPECT_EQ(caseKernel.PollTimeouts(), c.waits);
    }
}

TEST_F(ReceiveLoop, ZeroTimeOutOnlyChecksOnce) {
    client.SetReceiveTimeout(0);
    AnswerOnce(1, Matching);
    client.Ping("x");
    EXPECT_EQ(Status().ReplyStatusType(), S::rsTimeOut);
    // The one zero-length poll happens before the reply due at 1 ms, so the ping times out with a
    // round trip of 0.
    EXPECT_EQ(Status().MsRoundTripTime(), 0u);
    EXPECT_EQ(kernel.PollTimeouts(), std::vector<int>{0});
}

TEST_F(ReceiveLoop, IPv6TimeOutHasNoAddresses) {
    UseIPv6();
    client.Ping("x");
    EXPECT_EQ(Status().ReplyStatusType(), S::rsTimeOut);
    EXPECT_EQ(Status().FromIpAddress(), "::0");
    EXPECT_EQ(Status().ToIpAddress(), "::0");
}

TEST_F(ReceiveLoop, BadPacketsRaiseAndLeaveThePingUnfinished) {
    const struct {
        std::string name;
        TAnswer make;
        std::string raised;  // empty: the socket layer's over-long datagram
    } cases[] = {
        {"shorter than header + 8",
         [](const TBytes& request) { return IPv4Datagram(TBytes(request.begin(), request.begin() + 7)); },
         "Not enough bytes received"},
        {"router advertisement", [](const TBytes&) { return IPv4Datagram(Message(9, 0, 0, TBytes(8, 0))); },
         "Non-echo type response received"},
        {"type 255", [](const TBytes&) { return IPv4Datagram(Message(255, 0, 0)); },
         "Non-echo type response received"},
    };
    // The short case has 7 ICMP bytes, fewer than the 8-byte header, while types 9 and 255 are not
    // echo types. Each throws out of Ping before the counter advances or OnReply fires, so the
    // counter stays 3489 and the socket stays open.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        testsupport::TManualClock caseClock;
        testsupport::TFakeKernel caseKernel(caseClock);
        TIcmpClient pinger;
        int events = 0;
        pinger.SetOnReply([&](TRawBase&, const TReplyStatus&) { ++events; });
        pinger.SetHost(Target);
        caseKernel.SetResponder([&](const testsupport::TFakeSend& sent) {
            caseKernel.QueueDatagram({cases[i].make(sent.Bytes), Target, sent.SentAt + 10, "", 0, -1});
        });
        try {
            pinger.Ping(std::string(32, 'x'));
            ADD_FAILURE() << "no exception";
        } catch (const EIcmpException& error) {
            EXPECT_EQ(error.what(), cases[i].raised);
        }
        EXPECT_EQ(pinger.SeqNo(), 3489);
        EXPECT_EQ(events, 0);
        EXPECT_EQ(caseKernel.OpenSocketCount(), 1u);
        // Decoding had begun for the packets it refused.
        EXPECT_EQ(pinger.ReplyStatus().ReplyStatusType(), S::rsError);
    }
}

// The socket sees every datagram of its protocol, many longer than the
// receive buffer; none of them may end the wait with an error.
TEST_F(ReceiveLoop, DatagramsLongerThanTheBufferDoNotEndTheWait) {
    // The 64 padding bytes make the stray reply longer than the 68-byte receive buffer that a
    // 32-byte ping uses.
    const TBytes longPadding(64, 0);
    const auto strayLongReply = [&](const TBytes& request) {
        TBytes reply = OtherSequence(request);
        reply.insert(reply.end(), longPadding.begin(), longPadding.end());
        return reply;
    };
    // Another program's echo reply, longer than ours, is judged by its head
    // and passed over; the answer that follows is found.
    Answer({{5, strayLongReply}, {40, Matching}});
    client.Ping(std::string(32, 'x'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsEcho);
    EXPECT_EQ(Status().MsRoundTripTime(), 40u);

    // A router's report quotes the whole request, so it never fits: its head
    // holds the quoted sequence and send tick, and it is decoded as a report.
    AnswerOnce(7, [](const TBytes& request) { return IPv4Datagram(ReportV4(3, 1, TBytes(4, 0), request, 48)); });
    // Quoting 48 request bytes puts the sequence at bytes 54-55 and the send tick at bytes 56-63,
    // all inside the buffer, so the 7 ms round trip comes from that tick.
    client.Ping(std::string(32, 'x'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsErrorUnreachable);
    EXPECT_EQ(Status().Msg(), "host unreachable;");
    EXPECT_EQ(Status().FromIpAddress(), "192.0.2.9");
    EXPECT_EQ(Status().SequenceId(), 3490);
    EXPECT_EQ(Status().MsRoundTripTime(), 7u);

    // Every ICMPv6 answer fits, so a longer message is passed over.
    UseIPv6();
    Answer({{5, [](const TBytes&) { return Message(134, 0, 0, TBytes(200, 0)); }},
            {30, [](const TBytes& request) { return WithType(request, 129); }}});
    client.Ping(std::string(32, 'x'));
    EXPECT_EQ(Status().ReplyStatusType(), S::rsEcho);
    EXPECT_EQ(Status().MsRoundTripTime(), 30u);
    EXPECT_EQ(replies, 3);
}

TEST_F(ReceiveLoop, AfterAFailureTheNextPingRepeatsTheSequenceAndTakesTheLateReply) {
    // The first request draws an unsupported packet, then its real reply,
    // which arrives on the socket that the failure left open.
    const std::uint64_t firstSent = clock.TickCount64();
    // The responder removes itself so the second request draws no new answers; the reply queued at
    // 50 ms is still waiting on the socket.
    kernel.SetResponder([this](const testsupport::TFakeSend& sent) {
        Arrive(IPv4Datagram(Message(9, 0, 0)), sent.SentAt + 10);
        Arrive(Matching(sent.Bytes), sent.SentAt + 50);
        kernel.SetResponder(nullptr);
    });
    EXPECT_THROW(client.Ping("x"), EIcmpException);
    clock.Advance(1000);

    client.Ping("x");
    ASSERT_EQ(kernel.Sends().size(), 2u);
    // The failed ping did not advance the counter, so the second request carries 3489 again.
    EXPECT_EQ(kernel.Sends()[1].Bytes[6] | kernel.Sends()[1].Bytes[7] << 8, 3489);
    EXPECT_EQ(kernel.Sockets().size(), 1u);  // the same socket served both
    EXPECT_EQ(Status().ReplyStatusType(), S::rsEcho);
    EXPECT_EQ(Status().MsRoundTripTime(), clock.TickCount64() - firstSent);
    // The late reply echoes the first send's tick, so 1010 is the 10 ms the first ping ran until
    // the unsupported packet plus the 1000 ms advance.
    EXPECT_EQ(Status().MsRoundTripTime(), 1010u);
    EXPECT_EQ(client.SeqNo(), 3490);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(kernel.OpenSocketCount(), 0u);
}

}  // namespace
}  // namespace icmp::testing
