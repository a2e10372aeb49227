/*
 * Runs RunEcho end to end on the fake kernel and a manual clock, reading the JSON lines written to
 * Out and the notices written to Err. The fixture answers each echo request by queuing a
 * hand-built IPv4 reply 20 ms after the send, until AnsweredPings runs out. Tests then vary the
 * count, the first sequence and kernel failures, and check the lines, the exit status and the
 * notices.
 */
#include "echo/echo_run.h"
#include "fake_kernel.h"
#include "manual_clock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

using netstack::TBytes;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // std::getline yields no empty last line after a trailing newline, so the size equals the
    // number of lines written.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// One run of the command on the test kernel; a host at 10.77.1.2 answers
// the first AnsweredPings requests after 20 ms.
class EchoRunTest : public ::testing::Test {
protected:
    testsupport::TManualClock Clock;
    // Declared after Clock, so Clock is built first and can be handed to the kernel.
    testsupport::TFakeKernel Kernel{Clock};
    echo::TEchoOptions Options;
    std::ostringstream Out;
    std::ostringstream Err;
    // Post-decremented per request: a value of N answers the first N requests and drops the rest.
    int AnsweredPings = 1000;

    void SetUp() override {
        Options.Host = "10.77.1.2";
        Options.IntervalMs = 0;
        // A dropped ping reports this as its round-trip time; IntervalMs 0 lets pings follow each
        // other at once.
        Options.TimeoutMs = 300;
        Options.Data = "abc";
        Kernel.SetResponder([this](const testsupport::TFakeSend& request) {
            if (AnsweredPings-- <= 0) return;
            // IPv4 header (version 4, 20 bytes, TTL 64, ICMP) before the echoed request.
            TBytes reply{0x45, 0, 0, 0, 0, 0, 0, 0, 64, 1, 0, 0, 10, 77, 1, 2, 10, 77, 1, 1};
            reply.insert(reply.end(), request.Bytes.begin(), request.Bytes.end());
            // Byte 20 is the first byte of the copied ICMP message, its type; 0 turns the echo
            // request into an echo reply.
            reply[20] = 0;
            testsupport::TFakeDatagram datagram;
            datagram.Bytes = reply;
            datagram.SourceIP = request.DestIP;
            // Arriving 20 ms after the send is what each line reports as MsRoundTripTime 20.
            datagram.ArrivesAt = request.SentAt + 20;
            Kernel.QueueDatagram(datagram);
        });
    }

    int Run() { return echo::RunEcho(Options, Out, Err); }
};

TEST_F(EchoRunTest, FirstPingTakesTheGivenSequenceAndLaterOnesCountOn) {
    Options.Count = 3;
    Options.FirstSequence = 100;
    EXPECT_EQ(Run(), 0);
    const auto lines = Lines(Out.str());
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Has(lines[i], "\"SequenceId\":" + std::to_string(100 + i))) << lines[i];
        EXPECT_TRUE(Has(lines[i], "\"ReplyStatusType\":\"rsEcho\"")) << lines[i];
        EXPECT_TRUE(Has(lines[i], "\"MsRoundTripTime\":20,")) << lines[i];
        // In each line wSeqNo is one ahead of SequenceId, e.g. 101 after sequence 100.
        EXPECT_TRUE(Has(lines[i], "\"wSeqNo\":" + std::to_string(101 + i) + "}")) << lines[i];
    }
    EXPECT_EQ(Err.str(), "");
}

TEST_F(EchoRunTest, TheLastPingDecidesTheExitStatus) {
    Options.Count = 2;
    AnsweredPings = 1;
    // Only the first request is answered, so the second times out, and that last ping makes the
    // exit status 1.
    EXPECT_EQ(Run(), 1);
    const auto lines = Lines(Out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Has(lines[0], "\"ReplyStatusType\":\"rsEcho\""));
    EXPECT_TRUE(Has(lines[1], "\"ReplyStatusType\":\"rsTimeOut\"")) << lines[1];
    EXPECT_TRUE(Has(lines[1], "\"FromIpAddress\":\"0.0.0.0\"")) << lines[1];
    EXPECT_TRUE(Has(lines[1], "\"MsRoundTripTime\":300,")) << lines[1];
}

TEST_F(EchoRunTest, MissingPermissionIsToldOnceAndEveryPingIsReported) {
    Options.Count = 2;
    // Each ping still yields a line, an exception line with wSeqNo left at 3489, while the
    // permission notice goes to Err only once.
    Kernel.RefuseSockets(EPERM);
    EXPECT_EQ(Run(), 1);
    const auto lines = Lines(Out.str());
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_TRUE(Has(line, "{\"exception\":\"ESocketError\",\"message\":\"Socket Error # 1\\u000D\\u000A")) << line;
        EXPECT_TRUE(Has(line, "\"wSeqNo\":3489}")) << line;
    }
    const auto notices = Lines(Err.str());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(Has(notices[0], "CAP_NET_RAW")) << notices[0];
    EXPECT_TRUE(Has(notices[0], "setcap cap_net_raw+ep ")) << notices[0];
}

TEST_F(EchoRunTest, OtherSocketErrorsNeedNoPermissionNotice) {
    // A send failure other than EPERM gives the exception line but no notice.
    Kernel.FailSendTo(ENETUNREACH);
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(Has(Out.str(), "\"exception\":\"ESocketError\""));
    EXPECT_EQ(Err.str(), "");
}

}  // namespace
