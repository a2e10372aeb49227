// Replies just inside and just outside the probe's 9 s time-out, on the real
// clock: the two hosts are pinged at the same time from two client
// namespaces, so the test takes one wait instead of two.

#include "echo_responder.h"
#include "icmp/icmp_client.h"
#include "netns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace faults {
namespace {

using icmp::TReplyStatusTypes;
using std::chrono::milliseconds;
using std::chrono::steady_clock;
using testsupport::TEchoResponder;
using testsupport::TTestNetwork;

constexpr std::int32_t ProbeTimeoutMs = 9000;
// Scheduling slack on a loaded machine, on top of the responder's delay.
constexpr std::uint32_t SlackMs = 60;

struct TPingResult {
    TReplyStatusTypes Type;
    std::uint32_t RoundTripMs;
    std::uint16_t Sequence;
    steady_clock::time_point Began;
    steady_clock::time_point Ended;
};

TPingResult PingOnce(icmp::TIcmpClient& client, std::int32_t timeoutMs) {
    client.SetReceiveTimeout(timeoutMs);
    const auto began = steady_clock::now();
    client.Ping(" -t " + client.Host() + std::string(255, ' '), 0);
    const icmp::TReplyStatus& status = client.ReplyStatus();
    return {status.ReplyStatusType(), status.MsRoundTripTime(), status.SequenceId(), began, steady_clock::now()};
}

// client --- host, whose echo requests the responder answers after `delay`.
struct TDelayedHost {
    TDelayedHost(TTestNetwork& network, int subnet, milliseconds delay)
        : Client(network.AddNamespace()), Host(network.AddNamespace()),
          Address("10.77." + std::to_string(subnet) + ".2") {
        const std::string prefix = "10.77." + std::to_string(subnet) + ".";
        network.Connect(Client, {prefix + "1/24"}, Host, {prefix + "2/24"});
        network.Silence(Host);
        Responder.emplace(Host, TEchoResponder::TAnswer{delay, {}});
    }

    // Runs the pings inside the client's namespace on a thread of its own.
    template <typename Pings>
    std::future<std::vector<TPingResult>> Start(Pings pings) const {
        return std::async(std::launch::async, [this, pings] {
            std::vector<TPingResult> results;
            TTestNetwork::RunInside(Client, [&] {
                icmp::TIcmpClient client;
                client.SetHost(Address);
                results = pings(client);
            });
            return results;
        });
    }

    std::string Client;
    std::string Host;
    std::string Address;
    std::optional<TEchoResponder> Responder;
};

TEST(LateReplyTest, ReplyJustInsideTheTimeOutCountsAndOneJustOutsideIsNeverTakenLater) {
    if (const std::string reason = testsupport::NetnsUnavailableReason(); !reason.empty()) GTEST_SKIP() << reason;

    TTestNetwork network;
    const TDelayedHost inTime(network, 61, milliseconds(8900));
    const TDelayedHost tooLate(network, 62, milliseconds(9100));

    auto inTimeRun = inTime.Start([](icmp::TIcmpClient& client) {
        return std::vector<TPingResult>{PingOnce(client, ProbeTimeoutMs)};
    });
    // The second ping's short wait is enough: the late reply to the first
    // comes about 100 ms into it.
    auto tooLateRun = tooLate.Start([](icmp::TIcmpClient& client) {
        const TPingResult first = PingOnce(client, ProbeTimeoutMs);
        return std::vector<TPingResult>{first, PingOnce(client, 1000)};
    });
    const TPingResult answered = inTimeRun.get().at(0);
    const std::vector<TPingResult> late = tooLateRun.get();

    std::cout << "8.9 s host: rsEcho expected, MsRoundTripTime " << answered.RoundTripMs << " ms\n"
              << "9.1 s host: MsRoundTripTime " << late[0].RoundTripMs << " ms, next ping "
              << late[1].RoundTripMs << " ms\n";
    ::testing::Test::RecordProperty("InTimeRoundTripMs", static_cast<int>(answered.RoundTripMs));
    ::testing::Test::RecordProperty("LateTimeOutMs", static_cast<int>(late[0].RoundTripMs));

    EXPECT_EQ(answered.Type, TReplyStatusTypes::rsEcho);
    EXPECT_GE(answered.RoundTripMs, 8900u);
    EXPECT_LE(answered.RoundTripMs, 8900u + SlackMs);

    EXPECT_EQ(late[0].Type, TReplyStatusTypes::rsTimeOut);
    EXPECT_GE(late[0].RoundTripMs, 9000u);
    EXPECT_LE(late[0].RoundTripMs, 9000u + SlackMs);

    // The reply to the first request went out while the second one waited,
    // and did not end that wait.
    const std::vector<TEchoResponder::TSent> sent = tooLate.Responder->Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].Sequence, late[0].Sequence);
    EXPECT_GT(sent[0].At, late[1].Began);
    EXPECT_LT(sent[0].At, late[1].Ended);
    EXPECT_EQ(late[1].Type, TReplyStatusTypes::rsTimeOut);
    EXPECT_EQ(late[1].Sequence, static_cast<std::uint16_t>(late[0].Sequence + 1));
    EXPECT_GE(late[1].RoundTripMs, 1000u);
    EXPECT_LE(late[1].RoundTripMs, 1000u + SlackMs);
}

}  // namespace
}  // namespace faults
